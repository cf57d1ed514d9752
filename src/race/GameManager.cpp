#include "race/GameManager.h"

#include "race/CoasterDetails.h"
#include "race/LevelInfo.h"

void GameManager::Awake() {
  if (!Instance) Instance = this;
  if (!m_LevelInfo) m_LevelInfo = &LevelInfo::Get();
  if (!m_CoasterDetails) m_CoasterDetails = &CoasterDetails::Get();
  SetInititialProperties();
}

void GameManager::SetInititialProperties() {
  if (Is_HelpLevel) m_GameState = e_GameState::GamePlay;
}

void GameManager::Start() { IsFinishChecked = false; }
