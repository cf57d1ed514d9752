// The ad facade and controller on the simulated network: the gate, what each
// format does when it is or is not loaded, reloads, the app-open expiry, the
// overlay's countdown and close, and the analytics start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AdsFixture.h"
#include "platform/ui/Button.h"

namespace ads_test {
namespace {

// Adds a scratch folder for the analytics file to the ad fixture, so tests can count the events
// written to disk.
class AdAdapter : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The process id in the folder name keeps test processes that run side by side from sharing
    // one analytics file.
    data_ = std::filesystem::temp_directory_path() / ("coaster-ads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data_);
    engine::Analytics::SetFolder(data_.string());
  }
  void TearDown() override {
    // The error_code overload reports a failed removal instead of throwing, so the base TearDown
    // still runs.
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
    AdsFixture::TearDown();
  }
  // A missing file counts as 0 lines, because the first getline fails at once.
  int AnalyticsLines() const {
    std::ifstream in(data_ / engine::Analytics::kFileName);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
  }
  // Waits out the countdown and closes the showing ad with its button.
  void WatchAndClose() {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(overlay().showing());
    // Waits for what is left, not a fixed time, so it also works for an ad already partly watched;
    // the extra 0.1 s is six frames past the end.
    Seconds(overlay().secondsLeft() + 0.1f);
    overlay().Close();
    Frames(1);
  }
  std::filesystem::path data_;
};

}  // namespace

TEST_F(AdAdapter, NothingLoadsOrShowsBeforeTheAdsAreStarted) {
  Launch();
  Seconds(1);
  ads().ShowInterstitial();
  ads().ShowRewarded([] { FAIL() << "no reward without ads"; });
  ads().ShowAppOpen();
  Seconds(1);
  EXPECT_EQ(ads().interstitialCallCount, 0);
  // No pending load after a full second shows that the calls were dropped, not queued until the
  // ads start.
  EXPECT_EQ(controller().network().pendingLoads(), 0);
  EXPECT_FALSE(controller().interstitialAd);
  EXPECT_FALSE(controller().bannerView);
  EXPECT_FALSE(overlay().showing());
}

TEST_F(AdAdapter, TheGateDropsRequestsWithoutNetworkOrWithTheSwitchOff) {
  Launch();
  StartAds();
  // One condition is broken at a time and restored before the next, so each unchanged count can be
  // blamed on a single switch. The last call, with both restored, proves that nothing else was
  // blocking.
  RemoteConfigHandler::Instance->InterstitialAd = false;
  ads().ShowInterstitial();
  EXPECT_EQ(ads().interstitialCallCount, 0);
  RemoteConfigHandler::Instance->InterstitialAd = true;
  engine::ServiceSettings::Set("network", "off");
  ads().ShowInterstitial();
  EXPECT_EQ(ads().interstitialCallCount, 0);
  engine::ServiceSettings::Set("network", "on");
  ads().ShowInterstitial();
  EXPECT_EQ(ads().interstitialCallCount, 1);
  EXPECT_TRUE(overlay().showing());
}

TEST_F(AdAdapter, LowEndInterstitialsShowOnEveryThirdCount) {
  Launch();
  StartAds();
  // The count is set by hand: 4 is not a multiple of three and shows nothing, 3 is and shows an
  // ad.
  ads().interstitialCallCount = 4;
  ads().Interstitial_LowEnd();
  EXPECT_FALSE(overlay().showing());
  ads().interstitialCallCount = 3;
  ads().Interstitial_LowEnd();
  EXPECT_EQ(overlay().ShownName(), "AdOverlay:interstitial");
}

TEST_F(AdAdapter, ARewardedAdWatchedToTheEndRewardsOnceAndIsReloaded) {
  Launch();
  StartAds();
  int rewards = 0;
  ads().ShowRewarded([&rewards] { ++rewards; });
  EXPECT_EQ(overlay().ShownName(), "AdOverlay:rewarded");
  Seconds(1);
  EXPECT_EQ(rewards, 0) << "the reward comes only at the end";
  WatchAndClose();
  EXPECT_EQ(rewards, 1);
  // The watched ad is used up, and its replacement needs the simulated 0.5 s to arrive; the 1 s
  // wait below covers that.
  EXPECT_FALSE(controller().IsRewardedAdAvailable());
  Seconds(1);
  EXPECT_TRUE(controller().IsRewardedAdAvailable()) << "closing reloads";
  // Five more seconds catch a reward that would be paid a second time by a late callback.
  Seconds(5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdAdapter, ARewardedAdSkippedEarlyGivesNothing) {
  Launch();
  StartAds();
  int rewards = 0;
  ads().ShowRewarded([&rewards] { ++rewards; });
  // Half a second into a 2 s ad. Unlike an interstitial, a rewarded ad can be closed during its
  // countdown, at the price of the reward.
  Seconds(0.5f);
  overlay().Close();
  Seconds(1);
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdAdapter, AFullScreenAdHoldsTheGameAndGivesTheTimeScaleBack) {
  Launch();
  StartAds();
  // A scale other than 1 tells giving back the earlier value apart from simply resetting it to 1.
  engine::Time::SetTimeScale(0.5f);
  ads().ShowInterstitial();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Neither the back key nor the button closes an interstitial during its countdown.
  engine::Input::InjectKeyDown("Escape");
  Frames(1);
  engine::Input::InjectKeyUp("Escape");
  overlay().Close();
  Frames(1);
  EXPECT_TRUE(overlay().showing());
  EXPECT_FALSE(overlay().CloseBtn->gameObject().activeSelf());
  // The countdown has to run on unscaled time: the time scale is 0 here, yet the close button must
  // appear after the ad's 2 s.
  Seconds(2.1f);
  EXPECT_TRUE(overlay().CloseBtn->gameObject().activeSelf());
  engine::Input::InjectKeyDown("Escape");
  Frames(1);
  engine::Input::InjectKeyUp("Escape");
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  Seconds(1);
  EXPECT_TRUE(controller().interstitialAd && controller().interstitialAd->CanShowAd()) << "closing reloads";
}

TEST_F(AdAdapter, AnInterstitialAskedForWithNothingLoadedShowsNothingAndLoadsOne) {
  engine::ServiceSettings::Set("ads_fill", "0");
  Launch();
  StartAds();
  // The first loads have already failed by now. Changing the running network's fill lets the load
  // started by the next request succeed.
  controller().network().settings().fill = 1;
  ads().ShowInterstitial();
  EXPECT_FALSE(overlay().showing());
  Seconds(1);
  EXPECT_FALSE(overlay().showing()) << "a load that arrives later shows nothing by itself";
  ads().ShowInterstitial();
  EXPECT_TRUE(overlay().showing());
}

TEST_F(AdAdapter, TheLaunchAppOpenAdStartsAnalyticsOnceAndThenTheBanner) {
  Launch();
  StartAds();
  ASSERT_TRUE(controller().IsAppOpenAdAvailable());
  // The chain under test starts here: the ad is closed, analytics start and write one line, the
  // first-time flag is saved, and the banner loads within the following second.
  ads().ShowAppOpen();
  EXPECT_EQ(overlay().ShownName(), "AdOverlay:app_open");
  WatchAndClose();
  EXPECT_TRUE(engine::Analytics::started());
  EXPECT_EQ(AnalyticsLines(), 1);
  EXPECT_EQ(engine::Prefs::GetInt(AD_Wrapper::kFirstTimeUserKey), 1);
  Seconds(1);
  EXPECT_TRUE(controller().IsBannerOnScreen());
  EXPECT_TRUE(overlay().Banner->activeSelf());
  ads().LoadAnalytics();
  EXPECT_EQ(AnalyticsLines(), 1) << "\"App_First_Install\" goes once per device";
}

TEST_F(AdAdapter, AppOpenFallsBackToTheBannerWhenExpiredOrNeverLoaded) {
  struct Case {
    const char* what;
    std::function<void(AdAdapter&)> arrange;
    bool banner;
  } cases[] = {
      {"loaded 4 h 1 min ago",
       [](AdAdapter&) {
         // Sets the expiry an ad loaded 241 minutes ago would have: load time plus timeout. With a
         // timeout of four hours, or 240 minutes, it ran out one minute ago.
         controller().appOpenExpireTime = DateTime::Now() + AdNetworkController_Single::APPOPEN_TIMEOUT -
                                          TimeSpan(241 * TimeSpan::kTicksPerMinute);
       },
       true},
      {"showAppOpen off", [](AdAdapter&) {}, true},
      {"the load failed", [](AdAdapter&) {}, true},
  };
  for (auto& c : cases) {
    SetUp();
    const std::string what = c.what;
    // The order of these steps matters. The fill must be 0 before the first load, the switch needs
    // the launched facade but must be off before the ads start, and the expiry can be moved only
    // once an ad has loaded.
    if (what == "the load failed") engine::ServiceSettings::Set("ads_fill", "0");
    Launch();
    if (what == "showAppOpen off") ads().showAppOpen = false;
    StartAds();
    // Fill is back at 1 so that the fallback banner can load even in the row where the app-open
    // load failed.
    controller().network().settings().fill = 1;
    c.arrange(*this);
    ads().ShowAppOpen();
    Seconds(1);
    EXPECT_FALSE(overlay().showing()) << what;
    EXPECT_EQ(controller().IsBannerOnScreen(), c.banner) << what;
    EXPECT_FALSE(engine::Analytics::started()) << what;
    TearDown();
  }
  SetUp();
}

TEST_F(AdAdapter, AFailedAppOpenLoadStartsNoBannerAndNoAnalytics) {
  engine::ServiceSettings::Set("ads_fill", "0");
  Launch();
  StartAds();
  // Two seconds are far longer than the 0.5 s latency, so the failure has been reported by now.
  // The banner fallback belongs to ShowAppOpen, which is not called here.
  Seconds(2);
  EXPECT_FALSE(controller().appOpenAd);
  EXPECT_FALSE(controller().bannerView) << "a load error is only logged";
  EXPECT_FALSE(engine::Analytics::started());
}

TEST_F(AdAdapter, TheFakeLoadingBarShowsAMediumRectangleAndEndsInAnInterstitial) {
  Launch();
  StartAds();
  auto* fake = ads().FakeLoading->GetComponent<FakeLoading>();
  fake->fillingTime = 2;
  int done = 0;
  fake->Action.Add(nullptr, "Done", [&done] { ++done; });
  ads().ShowFakeLoading(true);
  // Halfway through the 2 s bar, and late enough for the medium rectangle's 0.5 s load to have
  // arrived.
  Seconds(1);
  EXPECT_TRUE(controller().IsMrecOnScreen());
  EXPECT_TRUE(overlay().Mrec->activeSelf());
  // Brings the total to 2.2 s, just past the bar's end, so the end action has run once and the
  // interstitial is up.
  Seconds(1.2f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ads().FakeLoading->activeSelf());
  EXPECT_EQ(overlay().ShownName(), "AdOverlay:interstitial");
  Frames(2);
  EXPECT_FALSE(controller().IsMrecOnScreen()) << "the bar's end hides the medium rectangle";
}

}  // namespace ads_test
