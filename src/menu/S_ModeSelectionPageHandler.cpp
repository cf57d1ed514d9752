/*
 * Handles the menu page that asks for single player or multi-player. A choice hides the page at
 * once, saves 0 or 1 as the mode and then asks the main menu to open the next page by name.
 */
#include "menu/S_ModeSelectionPageHandler.h"

#include "menu/MenuPageFlow.h"
#include "menu/S_Mainmenu.h"
#include "platform/core/GameObject.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"

using Prefs = S_PreferenceHandler;

namespace {
constexpr float kCloseSeconds = 0.25f;
}

void S_ModeSelectionPageHandler::Awake() {
  Instance = this;
  menu::HideNow(m_MainObj);
}

void S_ModeSelectionPageHandler::OnDestroy() {
  // Another page may have taken Instance in its own Awake by now, so only the current holder
  // clears it.
  if (Instance == this) Instance.reset();
}

void S_ModeSelectionPageHandler::Open() { menu::ShowPage(*this, m_MainObj); }

void S_ModeSelectionPageHandler::Close() {
  menu::HidePage(*this, m_MainObj, kCloseSeconds);
  SoundManager::Play(SoundEffect::Click);
}

void S_ModeSelectionPageHandler::SinglePlayerClick() {
  menu::HideNow(m_MainObj);
  // The mode is stored even when there is no main menu to open the next page.
  Prefs::SelectedMode(0);
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->OpenPage("S_LevelSelectionPageHandler");
  SoundManager::Play(SoundEffect::Click);
}

void S_ModeSelectionPageHandler::MultiPlayerClick() {
  menu::HideNow(m_MainObj);
  Prefs::SelectedMode(1);
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->OpenPage("S_ThemeSelectionPageHandler");
  SoundManager::Play(SoundEffect::Click);
}
