/*
 * Shows the panel for a lost level: Open reports the fail action, shows and slides in the panel,
 * then reports the page, both with the shared current level.
 */
#include "popups/LevelFailSample.h"

#include "ads/AdManager.h"
#include "popups/InGameSample.h"
#include "popups/PopUpSupport.h"
#include "popups/SampleCoins.h"

void LevelFailSample::Awake() {
  instance = this;
  PopUpBase::Awake();
}
void LevelFailSample::OnDestroy() {
  // Clears the registration only if no newer panel has replaced it.
  if (instance.get() == this) instance.reset();
}
void LevelFailSample::Open() {
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::Actiontype::Lvl_Fail, InGameSample::CurrentLvl);
  Show();
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LFPage, InGameSample::CurrentLvl);
}
void LevelFailSample::RetryClick() { sample::ReloadActive(); }
void LevelFailSample::CloseClick() { sample::Load("MenuSample"); }
