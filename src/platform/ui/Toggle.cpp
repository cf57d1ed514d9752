/*
 * Keeps an on/off state and mirrors it in the active flag of the check object. A click goes
 * through SetIsOn, which stores and shows the state before notifying; the pressed tint is separate
 * and never touches the state.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"

namespace engine {

namespace {
const Vec4 kPressedTint{0.82f, 0.82f, 0.82f, 1};
}  // namespace

void Toggle::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  Show();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Show();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current state again stops here, so a listener that writes the same value back
  // doesn't loop.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::Show() {
  if (GameObject* check = checkGraphic.get()) check->SetActive(isOn_);
}

void Toggle::OnPointerDown(const PointerEvent&) {
  if (Graphic* g = targetGraphic.get()) g->tint = kPressedTint;
}

void Toggle::OnPointerUp(const PointerEvent&) {
  if (Graphic* g = targetGraphic.get()) g->tint = Vec4(1);
}

void Toggle::OnPointerClick(const PointerEvent&) { SetIsOn(!isOn_); }

}  // namespace engine
