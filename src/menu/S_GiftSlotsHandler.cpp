/*
 * Gives other pages one place to redraw the hub's slots from the profile; entries without a slot
 * are skipped.
 */
#include "menu/S_GiftSlotsHandler.h"

#include "menu/S_GiftSlot.h"

void S_GiftSlotsHandler::Awake() { Instance = this; }

void S_GiftSlotsHandler::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_GiftSlotsHandler::Start() {
  Invoke("SetSlotData", kFirstRefreshDelay, [this] { SetSlotData(); });
}

void S_GiftSlotsHandler::SetSlotData() {
  for (auto& slot : m_GiftSlotItems) {
    if (slot) slot->SetGiftSlot();
  }
}
