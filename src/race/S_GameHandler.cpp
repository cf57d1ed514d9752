/*
 * Remembers which gift button was pressed last and hands over to the result page.
 */
#include "race/S_GameHandler.h"

#include "profile/S_PreferenceHandler.h"
#include "race/S_LCHandler.h"
#include "race/SoundManager.h"

using Prefs = S_PreferenceHandler;

namespace {
}

void S_GameHandler::Awake() {
  Instance = this;
  i_GiftCollected = -1;
}

void S_GameHandler::GiftBtnClick(int index) {
  SoundManager::Play(SoundEffect::Click);
  i_GiftCollected = index;
}

void S_GameHandler::ShowLCClick() {
  if (S_LCHandler::Instance) S_LCHandler::Instance->Open();
  // Only a tutorial waiting at this step moves on; other steps stay.
  if (Prefs::HelpState() == kHelpStateGiftPick) Prefs::HelpState(kHelpStateAfterGiftPick);
}
