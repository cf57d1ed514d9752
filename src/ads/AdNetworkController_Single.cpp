/*
 * Turns load, show and hide requests into calls on a simulated ad network and brings the answers
 * back as held ads, shown flags and raised hooks. A request goes through Queue and starts a load
 * on network_; the load's callback later stores the ad and connects its events. Update has to keep
 * running, as it advances the network. InitializeAds comes before the requests, because it fills
 * the unit ids they load with. Callbacks hold a Ref to the controller and test it before using it,
 * since they can arrive after the component is gone.
 */
#include "ads/AdNetworkController_Single.h"

#include "ads/AD_Wrapper.h"
#include "ads/AdOverlay.h"
#include "platform/core/DataPath.h"
#include "platform/core/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

using engine::AdFormat;
using engine::FullScreenAd;
using engine::Log;

namespace {

using Self = engine::Ref<AdNetworkController_Single>;

void LogEvent(AdFormat format, const char* what) { Log::Info("ads: ", engine::AdFormatName(format), " ", what); }

}  // namespace

AdNetworkController_Single::AdNetworkController_Single()
    : network_(std::make_unique<engine::SimulatedAdNetwork>(
          engine::AdNetworkSettings::Read(engine::DataPath("ads/ad_network.json")),
          // Fill and latency draws follow the game's seed, so a recorded run replays its ads.
          engine::Random::SeedFor("ad-network"))) {}

AdNetworkController_Single::~AdNetworkController_Single() = default;

void AdNetworkController_Single::Awake() {
  // The newest controller wins. The old object's OnDestroy does no harm to the new link, whether
  // it runs before or after the assignment below.
  if (instance && instance.get() != this) engine::Destroy(&instance->gameObject());
  instance = this;
  // Present answers false when there is no overlay or an ad is already up, and the network gets
  // that answer as the presenter's result.
  network_->SetPresenter([](std::shared_ptr<FullScreenAd> ad) { return AdOverlay::Present(std::move(ad)); });
}

void AdNetworkController_Single::Update() { network_->Advance(); }

void AdNetworkController_Single::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// The work receives the controller when the queue runs it, and is dropped if the controller has
// gone by then. Members are therefore read at that later time, while arguments such as a banner's
// position are captured at the call. A caller that checks a flag straight after a request still
// sees the old state.
void AdNetworkController_Single::Queue(std::function<void(AdNetworkController_Single&)> fn) {
  engine::MainThreadQueue::Post([self = Self(this), fn = std::move(fn)] {
    if (self) fn(*self);
  });
}

// ---- start-up -----------------------------------------------------------------

void AdNetworkController_Single::InitializeAds(std::function<void()> onInit) {
  // The working ids are copied at once, ahead of the queued start, so a load that runs later finds
  // the Android set.
  appId = appId_Android;
  interstitialAd_ID = interstitialAd_ID_Android;
  _rewarded_interstitialAd_ID = _rewarded_interstitialAd_ID_Android;
  _rewarded_VideoAd_ID = _rewarded_VideoAd_ID_Android;
  bannerAd_ID = bannerAd_ID_Android;
  mrecAd_ID = mrecAd_ID_Android;
  appOpenAd_ID = appOpenAd_ID_Android;
  Queue([onInit = std::move(onInit)](AdNetworkController_Single& c) {
    // onInit waits for the network's report that it has started, and is skipped if the controller
    // has been destroyed meanwhile.
    c.network_->Initialize([self = Self(&c), onInit] {
      Log::Info("ads: the ad network has started");
      if (self && onInit) onInit();
    });
  });
}

// Subscribes a held full-screen ad's events; afterClosed runs after OnAdClosedEvent.
void AdNetworkController_Single::Subscribe(const std::shared_ptr<FullScreenAd>& ad, std::function<void()> afterClosed) {
  // The handlers capture the format, not the ad: the ad owns its events, so a shared pointer to it
  // stored there would keep it alive.
  const AdFormat format = ad->format();
  ad->events.opened = [self = Self(this), format] {
    LogEvent(format, "opened");
    if (self) self->OnAdOpeningEvent.Invoke();
  };
  ad->events.closed = [self = Self(this), format, afterClosed = std::move(afterClosed)] {
    LogEvent(format, "closed");
    if (!self) return;
    self->OnAdClosedEvent.Invoke();
    if (afterClosed) afterClosed();
  };
  ad->events.failedToShow = [format](const std::string& error) {
    Log::Warn("ads: ", engine::AdFormatName(format), " failed to show: ", error);
  };
  ad->events.impression = [format] { LogEvent(format, "impression recorded"); };
  ad->events.clicked = [format] { LogEvent(format, "clicked"); };
  ad->events.paid = [format](const std::string& currency, double value) {
    Log::Info("ads: ", engine::AdFormatName(format), " paid ", value, " ", currency);
  };
}

// ---- interstitial ---------------------------------------------------------------

void AdNetworkController_Single::Request_Interstitials() {
  // The close handler also comes through here, so the reload after a show depends on CanShowAd
  // being false for the ad just closed.
  if (interstitialAd && interstitialAd->CanShowAd()) return;
  RequestAndLoadInterstitialAd();
}

void AdNetworkController_Single::RequestAndLoadInterstitialAd() {
  Queue([](AdNetworkController_Single& c) {
    // The held ad is given up before the load starts, so interstitialAd is empty until a load
    // succeeds and stays empty after a failed one.
    if (c.interstitialAd) c.interstitialAd->Destroy();
    c.interstitialAd.reset();
    c.network_->Load(AdFormat::Interstitial, c.interstitialAd_ID,
                     [self = Self(&c)](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                       if (!self) return;
                       if (!ad) {
                         Log::Warn("ads: interstitial failed to load: ", error.empty() ? "no ad" : error);
                         return;
                       }
                       LogEvent(AdFormat::Interstitial, "loaded");
                       self->interstitialAd = ad;
                       self->Subscribe(ad, [self] {
                         if (self) self->Request_Interstitials();
                       });
                     });
  });
}

void AdNetworkController_Single::ShowInterstitial() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    interstitialAd->Show();
    return;
  }
  Request_Interstitials();
}

// ---- rewarded -------------------------------------------------------------------

void AdNetworkController_Single::Request_RewardedAds() {
  if (rewardedAd && rewardedAd->CanShowAd()) return;
  RequestAndLoadRewardedAd();
}

// Here the held ad is not destroyed first: rewardedAd keeps the earlier ad until a new load
// succeeds, so a failed load leaves it in place.
void AdNetworkController_Single::RequestAndLoadRewardedAd() {
  Queue([](AdNetworkController_Single& c) {
    c.network_->Load(AdFormat::Rewarded, c._rewarded_VideoAd_ID,
                     [self = Self(&c)](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                       if (!self) return;
                       if (!ad) {
                         Log::Warn("ads: rewarded ad failed to load: ", error.empty() ? "no ad" : error);
                         return;
                       }
                       LogEvent(AdFormat::Rewarded, "loaded");
                       self->rewardedAd = ad;
                       self->Subscribe(ad, [self] {
                         if (self) self->Request_RewardedAds();
                       });
                     });
  });
}

// The callback belongs to this one show and runs when the reward is reported; the amount is just
// logged. With no ad held it is dropped uncalled, so a caller must not wait for it.
void AdNetworkController_Single::ShowRewarded(std::function<void()> callback) {
  if (!rewardedAd) {
    Log::Info("ads: the rewarded ad is not ready yet");
    Request_RewardedAds();
    return;
  }
  rewardedAd->Show([callback = std::move(callback)](double amount) {
    Log::Info("ads: rewarded ad earned ", amount);
    if (callback) callback();
  });
}

// ---- rewarded interstitial ------------------------------------------------------

void AdNetworkController_Single::RequestAndLoadRewardedInterstitialAd() {
  Queue([](AdNetworkController_Single& c) {
    c.network_->Load(AdFormat::RewardedInterstitial, c._rewarded_interstitialAd_ID,
                     [self = Self(&c)](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                       if (!self) return;
                       if (!ad) {
                         Log::Warn("ads: rewarded interstitial failed to load: ", error.empty() ? "no ad" : error);
                         return;
                       }
                       LogEvent(AdFormat::RewardedInterstitial, "loaded");
                       self->rewardedInterstitialAd = ad;
                       // No close action is given for this format, because
                       // ShowRewardedInterstitial starts the next load itself.
                       self->Subscribe(ad, {});
                     });
  });
}

void AdNetworkController_Single::ShowRewardedInterstitial(std::function<void()> callback) {
  if (!rewardedInterstitialAd) {
    Log::Info("ads: the rewarded interstitial is not ready yet");
    return;
  }
  rewardedInterstitialAd->Show([callback = std::move(callback)](double amount) {
    Log::Info("ads: rewarded interstitial earned ", amount);
    if (callback) callback();
  });
  // The replacement is requested at show time and reaches the member later. The overlay holds its
  // own pointer to the ad it shows, so the swap does not end that ad.
  RequestAndLoadRewardedInterstitialAd();
}

// ---- app-open -------------------------------------------------------------------

void AdNetworkController_Single::RequestAndLoadAppOpen(std::function<void()> onAdClosed) {
  // Kept in a member and read at closing time, so a second request made before the ad closes
  // replaces the action of the first.
  appOpenClosed_ = std::move(onAdClosed);
  Queue([](AdNetworkController_Single& c) {
    c.DestroyAppOpenAd();
    c.network_->Load(AdFormat::AppOpen, c.appOpenAd_ID,
                     [self = Self(&c)](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                       if (!self) return;
                       // An error is logged and nothing more happens, while no error and no ad
                       // puts up the bottom banner. The error is tested first, or a failed load
                       // without an ad would bring up the banner too.
                       if (!error.empty()) {
                         Log::Warn("ads: app-open ad failed to load: ", error);
                         return;
                       }
                       if (!ad) {
                         Log::Warn("ads: app-open load brought no ad; showing the banner");
                         if (AD_Wrapper::instance) AD_Wrapper::instance->ShowBanner(AdPosition::Bottom, AdSize::Banner);
                         return;
                       }
                       LogEvent(AdFormat::AppOpen, "loaded");
                       self->appOpenAd = ad;
                       // The clock starts at loading, not at showing: an ad loaded at 10:00 is
                       // refused from 14:00 on.
                       self->appOpenExpireTime = DateTime::Now() + APPOPEN_TIMEOUT;
                       // Subscribe has to come first: it sets every handler, and the closed one is
                       // then replaced as a whole. In the reverse order the banner step would be
                       // lost.
                       self->Subscribe(ad, {});
                       // The closing order: the bottom banner, then the listeners, then the load's action.
                       ad->events.closed = [self] {
                         LogEvent(AdFormat::AppOpen, "closed");
                         if (!self) return;
                         if (AD_Wrapper::instance) AD_Wrapper::instance->ShowBanner(AdPosition::Bottom, AdSize::Banner);
                         self->OnAdClosedEvent.Invoke();
                         if (self->appOpenClosed_) self->appOpenClosed_();
                       };
                     });
  });
}

bool AdNetworkController_Single::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->CanShowAd() && DateTime::Now() < appOpenExpireTime;
}

// A missing, unshowable or expired ad is not reloaded here; the bottom banner takes its place for
// this call.
void AdNetworkController_Single::ShowAppOpen() {
  if (IsAppOpenAdAvailable()) {
    appOpenAd->Show();
    return;
  }
  if (AD_Wrapper::instance) AD_Wrapper::instance->ShowBanner(AdPosition::Bottom, AdSize::Banner);
}

void AdNetworkController_Single::DestroyAppOpenAd() {
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd.reset();
}

bool AdNetworkController_Single::IsRewardedAdAvailable() const { return rewardedAd && rewardedAd->CanShowAd(); }

bool AdNetworkController_Single::IsRewardedInterstitialAdAvailable() const {
  return rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
}

// Empty members are skipped, and the first held ad that reports itself showing is returned, in the
// order of the list.
std::shared_ptr<FullScreenAd> AdNetworkController_Single::showingAd() const {
  for (const auto* ad : {&interstitialAd, &rewardedAd, &rewardedInterstitialAd, &appOpenAd}) {
    if (*ad && (*ad)->showing()) return *ad;
  }
  return nullptr;
}

// ---- banner and medium rectangle -------------------------------------------------

void AdNetworkController_Single::SubscribeView(const std::shared_ptr<engine::BannerView>& view) {
  const AdFormat format = view->format();
  const bool isBanner = format == AdFormat::Banner;
  view->onLoaded = [self = Self(this), format, isBanner] {
    LogEvent(format, "loaded");
    if (!self) return;
    // Listeners hear of the load before the flag is set, so one that reads IsBannerOnScreen still
    // gets the earlier value. AdOverlay polls these flags to draw the strips.
    self->OnAdLoadedEvent.Invoke();
    (isBanner ? self->isBannerShown : self->isMRECShown) = true;
  };
  view->onLoadFailed = [self = Self(this), format](const std::string& error) {
    Log::Warn("ads: ", engine::AdFormatName(format), " failed to load: ", error);
    if (self) self->OnAdFailedToLoadEvent.Invoke();
  };
  view->onOpened = [self = Self(this)] {
    if (self) self->OnAdOpeningEvent.Invoke();
  };
  view->onClosed = [self = Self(this)] {
    if (self) self->OnAdClosedEvent.Invoke();
  };
  view->onImpression = [format] { LogEvent(format, "impression recorded"); };
  view->onClicked = [format] { LogEvent(format, "clicked"); };
  view->onPaid = [format](const std::string& currency, double value) {
    Log::Info("ads: ", engine::AdFormatName(format), " paid ", value, " ", currency);
  };
}

void AdNetworkController_Single::RequestAndShowBannerAd(AdPosition position, AdSize size) {
  sizeVarBanner = size;
  posVarBanner = position;
  Queue([position](AdNetworkController_Single& c) {
    // Each request builds a new view. The flag is cleared with the old one, so the strip stays
    // hidden until the new view reports that it has loaded.
    if (c.bannerView) c.bannerView->Destroy();
    c.isBannerShown = false;
    c.bannerView = std::make_shared<engine::BannerView>(AdFormat::Banner, c.bannerAd_ID, static_cast<int>(position));
    c.SubscribeView(c.bannerView);
    c.network_->LoadBanner(c.bannerView);
  });
}

void AdNetworkController_Single::HideBanner() {
  Queue([](AdNetworkController_Single& c) {
    // Hiding keeps the view object, and the cleared flag makes a second call do nothing. To bring
    // a banner back, a new request builds another view.
    if (c.bannerView && c.isBannerShown) {
      c.bannerView->Hide();
      c.isBannerShown = false;
    }
  });
}

void AdNetworkController_Single::DestroyBannerAd() {
  Queue([](AdNetworkController_Single& c) {
    // Unlike hiding, this releases the view; a repeated call finds bannerView empty and stops.
    if (!c.bannerView) return;
    c.bannerView->Destroy();
    c.bannerView.reset();
    c.isBannerShown = false;
  });
}

// Follows the banner's path with its own view and flag. The position travels as an int, which
// AdOverlay turns back into a place on the screen.
void AdNetworkController_Single::RequestAndShowMRECAd(AdPosition position) {
  posVarMrec = position;
  Queue([position](AdNetworkController_Single& c) {
    if (c.mrecView) c.mrecView->Destroy();
    c.isMRECShown = false;
    c.mrecView = std::make_shared<engine::BannerView>(AdFormat::Mrec, c.mrecAd_ID, static_cast<int>(position));
    c.SubscribeView(c.mrecView);
    c.network_->LoadBanner(c.mrecView);
  });
}

void AdNetworkController_Single::HideMREC() {
  Queue([](AdNetworkController_Single& c) {
    if (c.mrecView && c.isMRECShown) {
      c.mrecView->Hide();
      c.isMRECShown = false;
    }
  });
}

// Drops the view and the flag together, so AdOverlay hides the rectangle on its next update.
void AdNetworkController_Single::DestroyMRECAd() {
  Queue([](AdNetworkController_Single& c) {
    if (!c.mrecView) return;
    c.mrecView->Destroy();
    c.mrecView.reset();
    c.isMRECShown = false;
  });
}

// ---- developer aids ------------------------------------------------------------------

void AdNetworkController_Single::OpenAdInspector() {
  // Opens no screen; it writes the network's settings and its number of pending loads to the log.
  Log::Info("ads: ad inspector: ", network_->settings().on ? "network on" : "network off", ", fill ",
            network_->settings().fill, ", latency ", network_->settings().latencySeconds, " s, ",
            network_->pendingLoads(), " loads pending");
}

void AdNetworkController_Single::OnAppStateChanged(const std::string& state) { Log::Info("ads: app state ", state); }
