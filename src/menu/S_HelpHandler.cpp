/*
 * Hides both hint layers when the component wakes and again whenever it is closed, and publishes
 * the component through Instance for as long as it lives.
 */
#include "menu/S_HelpHandler.h"

#include "platform/core/GameObject.h"

void S_HelpHandler::Awake() {
  Instance = this;
  if (tr_HelpParent) tr_HelpParent->SetActive(false);
  if (tr_HelpParent_ChestGiftSlot) tr_HelpParent_ChestGiftSlot->SetActive(false);
}

void S_HelpHandler::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_HelpHandler::Close() {
  if (tr_HelpParent) tr_HelpParent->SetActive(false);
  if (tr_HelpParent_ChestGiftSlot) tr_HelpParent_ChestGiftSlot->SetActive(false);
  IsHelpActive = false;
}
