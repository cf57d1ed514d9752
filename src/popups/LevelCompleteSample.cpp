/*
 * Shows the win panel and its sample reward. Open reports the win, shows the panel with the
 * current amount and then reports the page, both times with the level shared through InGameSample.
 * Retry and next reload the active scene.
 */
#include "popups/LevelCompleteSample.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/ui/Text.h"
#include "popups/InGameSample.h"
#include "popups/PopUpSupport.h"
#include "popups/SampleCoins.h"

void LevelCompleteSample::Awake() {
  instance = this;
  PopUpBase::Awake();
}
void LevelCompleteSample::OnDestroy() {
  // An older panel destroyed after a newer one awoke must not clear the newer registration.
  if (instance.get() == this) instance.reset();
}

void LevelCompleteSample::Open() {
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::Actiontype::Lvl_Win, InGameSample::CurrentLvl);
  Show();
  if (CoinsTxt) CoinsTxt->text = "Reward:" + std::to_string(LvlCompleteCoins);
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LCPage, InGameSample::CurrentLvl);
}

void LevelCompleteSample::DoubleRewardClick() {
  popup::ShowRewarded([self = engine::Ref<LevelCompleteSample>(this)] {
    if (self) self->_DoubleRewardClick();
  });
}

void LevelCompleteSample::_DoubleRewardClick() {
  // The field itself is doubled, so further videos compound: 1000, 2000, 4000.
  LvlCompleteCoins *= 2;
  if (CoinsTxt) CoinsTxt->text = "Reward:" + std::to_string(LvlCompleteCoins);
}

void LevelCompleteSample::RetryClick() { sample::ReloadActive(); }
void LevelCompleteSample::NextClick() {
  // CurrentLvl is static, so the raised number outlives the reload.
  ++InGameSample::CurrentLvl;
  sample::ReloadActive();
}
void LevelCompleteSample::CloseClick() { sample::Load("MenuSample"); }
