/*
 * Passes the game's ad requests on to the shared ad controller. InitializeADS opens the gate and
 * starts the network; the controller's reply runs OnAdsInitialized, which loads the first ads, and
 * the app-open request's callback leads to LoadAnalytics. Show requests ask Gate first, except
 * Interstitial_LowEnd, which makes its own smaller check; hiding and destroying need only a
 * controller.
 */
#include "ads/AD_Wrapper.h"

#include "ads/FakeLoading.h"
#include "ads/RemoteConfigHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

using engine::Log;

void AD_Wrapper::Awake() { instance = this; }

void AD_Wrapper::OnDestroy() {
  // Clears the shared reference only if it still names this object, so a later facade that took
  // the slot keeps it.
  if (instance.get() == this) instance.reset();
}

// The first failing check is the one logged. Callers use controller() without a test of their own
// once this returns true, so the controller check must stay part of it.
bool AD_Wrapper::Gate(bool remoteSwitch, const char* format) const {
  if (!adsStarted_) {
    Log::Info("ads: ", format, " request dropped: the ads have not been started");
    return false;
  }
  if (!engine::Reachability::IsReachable()) {
    Log::Info("ads: ", format, " request dropped: no network");
    return false;
  }
  if (!remoteSwitch) {
    Log::Info("ads: ", format, " request dropped: switched off remotely");
    return false;
  }
  if (!controller()) {
    Log::Warn("ads: ", format, " request dropped: there is no ad controller");
    return false;
  }
  return true;
}

namespace {
RemoteConfigHandler* Switches() { return RemoteConfigHandler::Instance.get(); }
// A missing handler leaves every format on (its scene values are all on).
bool SwitchOn(bool RemoteConfigHandler::*field) { return !Switches() || Switches()->*field; }
}  // namespace

void AD_Wrapper::InitializeADS() {
  if (!controller()) {
    Log::Warn("ads: cannot start the ads: there is no ad controller");
    return;
  }
  // Records that the start was asked for, not that it finished: requests can pass the gate while
  // adsInitialized is still false. Without a controller it stays false, so a later call can try
  // again.
  adsStarted_ = true;
  // The callback tests its Ref, so a reply that comes after the facade is gone does nothing.
  controller()->InitializeAds([self = engine::Ref<AD_Wrapper>(this)] {
    if (self) self->OnAdsInitialized();
  });
}

void AD_Wrapper::OnAdsInitialized() {
  adsInitialized = true;
  AdNetworkController_Single* c = controller();
  if (!c) return;
  // Set before the first loads below, so that it already holds when their events arrive.
  c->network().SetRaiseAdEventsOnMainThread(true);
  if (showAppOpen) {
    c->RequestAndLoadAppOpen([self = engine::Ref<AD_Wrapper>(this)] {
      if (self) self->LoadAnalytics();
    });
  }
  c->Request_Interstitials();
  c->Request_RewardedAds();
}

void AD_Wrapper::ShowInterstitial() {
  if (!Gate(SwitchOn(&RemoteConfigHandler::InterstitialAd), "interstitial")) return;
  // Counts requests handed over, whether or not an ad then appears; Interstitial_LowEnd reads this
  // count.
  ++interstitialCallCount;
  controller()->ShowInterstitial();
}

void AD_Wrapper::Interstitial_LowEnd() {
  // Passes at counts 0, 3, 6 and so on; 4 and 5 return. This call does not raise the count, so
  // repeated calls at 3 all pass.
  if (interstitialCallCount % 3 != 0) return;
  if (!adsStarted_ || !controller()) return;
  controller()->ShowInterstitial();
}

void AD_Wrapper::ShowRewarded(std::function<void()> onReward) {
  if (!Gate(SwitchOn(&RemoteConfigHandler::RewardedAd), "rewarded")) return;
  controller()->ShowRewarded(std::move(onReward));
}

void AD_Wrapper::ShowRewardedInterstitial(std::function<void()> onReward) {
  if (!Gate(SwitchOn(&RemoteConfigHandler::RewardedInterstitialAd), "rewarded interstitial")) return;
  controller()->ShowRewardedInterstitial(std::move(onReward));
}

void AD_Wrapper::ShowBanner(AdPosition position, AdSize size) {
  if (!Gate(SwitchOn(&RemoteConfigHandler::BannerAd), "banner")) return;
  controller()->RequestAndShowBannerAd(position, size);
}

void AD_Wrapper::HideBanner() {
  // No gate here: a banner can still be taken down after the network drops or its switch goes off.
  if (controller()) controller()->DestroyBannerAd();
}

void AD_Wrapper::ShowAppOpen() {
  if (!Gate(SwitchOn(&RemoteConfigHandler::AppOpenAd), "app-open")) return;
  controller()->ShowAppOpen();
}

void AD_Wrapper::ShowMREC(AdPosition position) {
  if (!Gate(SwitchOn(&RemoteConfigHandler::MRECAd), "medium rectangle")) return;
  controller()->RequestAndShowMRECAd(position);
}

void AD_Wrapper::HideMREC() {
  if (controller()) controller()->HideMREC();
}

void AD_Wrapper::DestryMREC() {
  if (controller()) controller()->DestroyMRECAd();
}

void AD_Wrapper::ShowStatus(const std::string& text) {
  if (isTestMode && statusText) statusText->text = text;
}

void AD_Wrapper::ShowFakeLoading(bool showInterOnClose) {
  if (!FakeLoading) return;
  // The leading :: names the class, which the member of the same name hides here. The option is
  // set before the overlay is activated.
  if (auto* fake = FakeLoading->GetComponent<::FakeLoading>()) fake->ShowInterOnClose = showInterOnClose;
  FakeLoading->SetActive(true);
}

void AD_Wrapper::LoadAnalytics() {
  engine::Analytics::CheckAndFixDependencies([](bool ok) {
    Log::Info("analytics: ", ok ? "started" : "could not start");
  });
  // A missing key reads as 0, so the event goes out on the first run and the stored 1 stops it
  // afterwards.
  if (engine::Prefs::GetInt(kFirstTimeUserKey, 0) == 0) {
    engine::Analytics::LogEvent("App_First_Install");
    engine::Prefs::SetInt(kFirstTimeUserKey, 1);
  }
}
