#pragma once
// The controller between the ad facade and the ad network: it owns the held
// ad of each full-screen format (interstitial, rewarded, rewarded
// interstitial, app-open) and the banner and medium-rectangle views, loads
// them, shows them and reacts to their events. Everything that creates,
// loads, hides or destroys an ad is queued onto the main thread; show calls
// run at once on the caller's (main) thread; every ad event arrives on the
// main thread.
//
// Reloads: only closing an interstitial or a rewarded ad starts a new load;
// failed loads and failed shows are logged and not retried.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "profile/DateTime.h"
#include "profile/TimeSpan.h"

// Where a banner or medium rectangle sits on the screen.
enum class AdPosition : int { Top = 0, Bottom = 1, Center = 2 };
// The two view sizes: the standard banner and the medium rectangle.
enum class AdSize : int { Banner = 0, MediumRectangle = 1 };

class AdNetworkController_Single : public engine::Component {
 public:
  // The live controller; a later one destroys the earlier one's object.
  static inline engine::Ref<AdNetworkController_Single> instance;

  // Lifetime of a loaded app-open ad (4 hours).
  static inline const TimeSpan APPOPEN_TIMEOUT = TimeSpan(4 * TimeSpan::kTicksPerHour);
  // Load time of the held app-open ad + APPOPEN_TIMEOUT.
  DateTime appOpenExpireTime;

  std::shared_ptr<engine::FullScreenAd> appOpenAd, interstitialAd, rewardedAd, rewardedInterstitialAd;
  std::shared_ptr<engine::BannerView> bannerView, mrecView;

  // Raised as the event table says (failed-to-show and earned-reward never are).
  engine::MultiHook<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
      OnUserEarnedRewardEvent, OnAdClosedEvent;

  // Ad unit ids (settings, empty by default); the Android set is the one used.
  std::string appId_Android, interstitialAd_ID_Android, _rewarded_interstitialAd_ID_Android,
      _rewarded_VideoAd_ID_Android, bannerAd_ID_Android, mrecAd_ID_Android, appOpenAd_ID_Android;
  std::string appId_IOS, interstitialAd_ID_IOS, _rewarded_interstitialAd_ID_IOS, _rewarded_VideoAd_ID_IOS,
      bannerAd_ID_IOS, mrecAd_ID_IOS, appOpenAd_ID_IOS;
  // The ids in use, copied from the Android set by InitializeAds.
  std::string appId, interstitialAd_ID, _rewarded_interstitialAd_ID, _rewarded_VideoAd_ID, bannerAd_ID, mrecAd_ID,
      appOpenAd_ID;

  AdSize sizeVarBanner = AdSize::Banner;
  AdPosition posVarBanner = AdPosition::Bottom;
  bool isBannerShown = false;
  AdPosition posVarMrec = AdPosition::Center;
  bool isMRECShown = false;

  AdNetworkController_Single();
  ~AdNetworkController_Single() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void InitializeAds(std::function<void()> onInit);
  void Request_Interstitials();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitial();
  void Request_RewardedAds();
  void RequestAndLoadRewardedAd();
  void ShowRewarded(std::function<void()> callback);
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitial(std::function<void()> callback);
  void RequestAndLoadAppOpen(std::function<void()> onAdClosed);
  void ShowAppOpen();
  void DestroyAppOpenAd();
  void RequestAndShowBannerAd(AdPosition position, AdSize size);
  void HideBanner();
  void DestroyBannerAd();
  void RequestAndShowMRECAd(AdPosition position);
  void HideMREC();
  void DestroyMRECAd();
  bool IsAppOpenAdAvailable() const;
  bool IsRewardedAdAvailable() const;
  bool IsRewardedInterstitialAdAvailable() const;
  bool IsBannerOnScreen() const { return isBannerShown; }
  bool IsMrecOnScreen() const { return isMRECShown; }
  void OpenAdInspector();
  void OnAppStateChanged(const std::string& state);
  // A new, empty ad request (the simulated network takes no extras).
  struct AdRequest {};
  AdRequest CreateAdRequest() const { return {}; }

  // The full-screen ad showing now, or none.
  std::shared_ptr<engine::FullScreenAd> showingAd() const;
  engine::SimulatedAdNetwork& network() { return *network_; }

 private:
  void Queue(std::function<void(AdNetworkController_Single&)> fn);
  void Subscribe(const std::shared_ptr<engine::FullScreenAd>& ad, std::function<void()> afterClosed);
  void SubscribeView(const std::shared_ptr<engine::BannerView>& view);

  std::unique_ptr<engine::SimulatedAdNetwork> network_;
  std::function<void()> appOpenClosed_;
};
