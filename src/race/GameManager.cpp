#include "race/GameManager.h"

#include <array>

#include "ads/AdManager.h"
#include "profile/S_PreferenceHandler.h"
#include "race/CoasterDetails.h"
#include "race/LevelInfo.h"
#include "race/SoundManager.h"

using Prefs = S_PreferenceHandler;

namespace {

// Theme music track played for single-player level 1..10 (level 0 starts none).
constexpr std::array<int, 10> kThemeMusicOfLevel{0, 1, 2, 1, 3, 0, 4, 3, 4, 3};

}  // namespace

void GameManager::Awake() {
  if (!Instance) Instance = this;
  if (!m_LevelInfo) m_LevelInfo = &LevelInfo::Get();
  if (!m_CoasterDetails) m_CoasterDetails = &CoasterDetails::Get();
  SetInititialProperties();
}

void GameManager::SetInititialProperties() {
  if (Is_HelpLevel) m_GameState = e_GameState::GamePlay;
}

// The level number is read in both modes: a multi-player race plays the music
// of the single-player level last selected.
void GameManager::Start() {
  IsFinishChecked = false;
  PlayRaceMusic();
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Menu, 1, 0);
}

void GameManager::PlayRaceMusic() {
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  const int level = Prefs::SelectedLevelSP();
  if (level >= 1 && level <= static_cast<int>(kThemeMusicOfLevel.size())) {
    sound->PlayThemeBG(kThemeMusicOfLevel[static_cast<size_t>(level - 1)], true);
  }
  sound->SetMusicVolume(static_cast<float>(Prefs::MusicStatus()));
  sound->SetSoundVolume(static_cast<float>(Prefs::SoundStatus()));
}
