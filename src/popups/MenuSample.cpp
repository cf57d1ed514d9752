/*
 * Connects the menu's buttons to the ad manager, the sample wallet and the other sample scenes.
 * Start fills the coins label and schedules the page report; the handlers then act on their own,
 * skipping the ad manager's part when there is none. The rewarded video is the one path here that
 * changes the wallet.
 */
#include "popups/MenuSample.h"

#include "ads/AdManager.h"
#include "platform/ui/Text.h"
#include "popups/CoinsAddedPopUp.h"
#include "popups/PopUpSupport.h"
#include "popups/SampleCoins.h"

void MenuSample::Start() {
  RefreshCoins();
  const float delay = AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f;
  Invoke("MenuReport", delay, [] {
    // The manager is looked up again when the timer fires, as it may have come or gone during the
    // delay.
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Menu, 1);
  });
}

void MenuSample::RefreshCoins() {
  if (CoinsTxt) CoinsTxt->text = sample::CoinsText();
}

void MenuSample::PlayClick() {
  popup::Click();
  sample::Load("LevelSelectionSample");
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::Actiontype::Menu_Play, 1);
}

void MenuSample::WatchVideoClick() {
  popup::Click();
  popup::ShowRewarded([self = engine::Ref<MenuSample>(this)] {
    // The video ends later, when the menu may already be destroyed, so the reference is tested
    // first.
    if (self) self->_WatchVideoClick();
  });
}

void MenuSample::_WatchVideoClick() {
  sample::AddMyCoins(1000);
  RefreshCoins();
  if (CoinsAddedPopUp::instance) CoinsAddedPopUp::instance->Open(1000, RewardDescType::WatchVideo);
}

void MenuSample::MoreGamesClick() {
  if (AdManager::instance) AdManager::instance->ShowMoreGames();
}
void MenuSample::ShareClick() {
  if (AdManager::instance) AdManager::instance->Share(0);
}
void MenuSample::ShowAdClick() {
  if (AdManager::instance) AdManager::instance->ShowAd();
}
void MenuSample::ShowBannerClick() {
  if (!AdManager::instance) return;
  // The two flags change as a pair; HideBannerClick sets the exact reverse.
  AdManager::instance->IsShowBannerAd = true;
  AdManager::instance->IsForceHideBannerAd = false;
}
void MenuSample::HideBannerClick() {
  if (!AdManager::instance) return;
  AdManager::instance->IsShowBannerAd = false;
  AdManager::instance->IsForceHideBannerAd = true;
}
void MenuSample::AdsCheckClick() { sample::Load("AdsCheckPage"); }
void MenuSample::SocialClick() {
  if (AdManager::instance) AdManager::instance->ShowSocialBtns();
}
