#include "race/Disableit.h"

#include "platform/core/GameObject.h"

void Disableit::OnEnable() {
  // A burst reused before its timer ran out starts a fresh timer.
  CancelInvoke("Disableeffect");
  Invoke("Disableeffect", disabletimer, [this] { Disableeffect(); });
}

void Disableit::Disableeffect() { gameObject().SetActive(false); }
