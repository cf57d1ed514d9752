/*
 * Drives the ad policy manager through page and button actions and checks what it opens, counts,
 * saves and pays. Pop-up tests use a scene holding little more than a recording manager, so a
 * decision shows up as a name in a list. Interstitial and loading-bar tests build the full ad
 * objects and look at the overlay or the loading text instead. Saved settings live in memory and
 * outlast a new engine, which is how a second launch is imitated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "popups/CallbacksController.h"
#include "platform/core/DataPath.h"
#include "profile/DateTime.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"

namespace ads_test {
namespace {

// The policy with its pop-ups recorded instead of opened.
class RecordingAdManager : public AdManager {
 public:
  std::vector<std::string> opened;
  double hours = 0;
  void OpenPopUp(PopUp which, double h) override {
    opened.push_back(PopUpName(which));
    hours = h;
  }
};

// Offers two ways to launch: Policy for decisions about pop-ups, or the inherited Launch for tests
// that need real ad objects.
class AdPolicy : public AdsFixture {
 protected:
  // Loads the stored configs before the manager gets them, then runs one frame so the manager has
  // started. The downcast at the end holds because this scene creates its AdManager as the
  // recording subclass; after the inherited Launch it would not.
  RecordingAdManager& Policy() {
    engine_->scenes().Register("Launch", [](engine::Scene& s) {
      auto configs = std::make_shared<Ad_Configs>();
      configs->LoadStored(engine::DataPath("ads/ad_configs.json"));
      configs->OnEnable();
      auto* m = s.CreateObject("AdManager")->AddComponent<RecordingAdManager>();
      m->M_Ad_Configs = configs;
      // The coin-credit bridge the delayed rewards are paid through.
      s.CreateObject("Callbacks")->AddComponent<CallbacksController>();
    });
    engine_->scenes().LoadImmediately("Launch");
    Frames(1);
    return static_cast<RecordingAdManager&>(*AdManager::instance);
  }
  // Backdates a saved moment: 2.5 hours is stored as now minus 9000 seconds, in the binary text
  // form of DateTime.
  static void SavedHoursAgo(const char* key, double hours) {
    engine::Prefs::SetString(key, DateTime::Now().AddSeconds(-hours * 3600).ToBinaryText());
  }
};

}  // namespace

TEST_F(AdPolicy, LaunchesAndPageVisitsAreCounted) {
  Policy();
  EXPECT_EQ(engine::Prefs::GetInt("SessionCount"), 1);
  manager().RunActions(PageType::LvlSelection);
  EXPECT_EQ(engine::Prefs::GetInt("LevelsPageNavigationCount"), 2) << "read default 1, plus this visit";
  manager().RunActions(PageType::LvlSelection);
  manager().RunActions(PageType::Upgrade);
  EXPECT_EQ(engine::Prefs::GetInt("LevelsPageNavigationCount"), 3);
  EXPECT_EQ(engine::Prefs::GetInt("UpgradePageNavigationCount"), 2);
  // The engine is replaced but the in-memory settings stay open, so the saved session count goes
  // on from 1 to 2, while the manager's own field holds the value from before the increment.
  NewEngine();
  Policy();
  EXPECT_EQ(engine::Prefs::GetInt("SessionCount"), 2);
  EXPECT_EQ(manager().SessionCount, 1) << "the launches before this one";
}

TEST_F(AdPolicy, TheMenuAdComesBeforeTheReturnVisitPopUps) {
  RecordingAdManager& m = Policy();
  // Both spans are long enough for a pop-up, so the order of the opened names proves the priority:
  // menu ad, then gift, with the offline earnings left out.
  SavedHoursAgo("DailyGiftLastTime", 25);
  SavedHoursAgo("OfflineEarningsLastTime", 25);
  m.MenuAdTexture = "menu_ad";
  m.RunActions(PageType::Menu);
  EXPECT_EQ(m.opened, (std::vector<std::string>{"MenuAdPage"}));
  EXPECT_TRUE(m.IsForceHideBannerAd);
  // Closing the menu ad reports the menu again: now the daily gift, and only it.
  m.RunActions(PageType::Menu);
  EXPECT_EQ(m.opened, (std::vector<std::string>{"MenuAdPage", "DailyGiftPage"}));
  EXPECT_FALSE(m.IsForceHideBannerAd);
}

TEST_F(AdPolicy, ReturnVisitPopUpsFollowTheSpansSinceTheLastClaims) {
  struct Case {
    double giftHours, offlineHours;
    const char* opens;  // "" none
  } cases[] = {
      {25, 30, "DailyGiftPage"},
      {2, 2.5, "OfflineEarningsPage"},
      {23, 0.5, ""},
      {-1, -1, ""},  // first launch: no saved moments, zero spans
  };
  // The framework has already called SetUp once; calling it again per case gives each row its own
  // engine and settings, so no saved moment leaks from one row into the next.
  for (const Case& c : cases) {
    SetUp();
    RecordingAdManager& m = Policy();
    // A negative span writes no key at all, which differs from a saved moment of zero hours ago.
    if (c.giftHours >= 0) SavedHoursAgo("DailyGiftLastTime", c.giftHours);
    if (c.offlineHours >= 0) SavedHoursAgo("OfflineEarningsLastTime", c.offlineHours);
    m.RunActions(PageType::Menu);
    const std::vector<std::string> want = *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{};
    EXPECT_EQ(m.opened, want) << c.giftHours << " h / " << c.offlineHours << " h";
    // The tolerance of 0.01 hours is 36 seconds, ample for the real time that passes between
    // saving the moment and reading it.
    if (std::string(c.opens) == "OfflineEarningsPage") {
      EXPECT_NEAR(m.hours, 2.5, 0.01);
    }
    TearDown();
  }
  // The last loop pass tore everything down, so the fixture is built again for the framework's own
  // closing TearDown.
  SetUp();
}

// The 2 passed with the page is in the sharing list {2} but not in {500}. The first row shows the
// rating request for an unrated player, the other two that a rated player gets the share page or
// nothing.
TEST_F(AdPolicy, TheLevelCompletePageAsksForARatingThenForSharing) {
  struct Case {
    const char* isRated;
    std::vector<int> sharing;
    const char* opens;
  } cases[] = {
      {"false", {500}, "RatePage"},
      {"true", {500}, ""},
      {"true", {2}, "SharePage"},
  };
  for (const Case& c : cases) {
    SetUp();
    RecordingAdManager& m = Policy();
    engine::Prefs::SetString("IsRated", c.isRated);
    configs().SharingPopInLevels = c.sharing;
    m.RunActions(PageType::LCPage, 2, 0);
    const std::vector<std::string> want = *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{};
    EXPECT_EQ(m.opened, want) << "IsRated " << c.isRated;
    TearDown();
  }
  SetUp();
}

TEST_F(AdPolicy, OnlyActiveActionsRequestAnInterstitialAndTheLaunchAdOnce) {
  Launch();
  StartAds();
  manager().RunActions(Actiontype::Menu_Play);
  EXPECT_EQ(ads().interstitialCallCount, 0);
  manager().RunActions(Actiontype::Lvl_Win);
  EXPECT_EQ(ads().interstitialCallCount, 1);
  EXPECT_EQ(overlay().ShownName(), "AdOverlay:interstitial");
  // The simulated ads last 2 s and an interstitial ignores Close during its countdown, so 2.5 s
  // must pass before this call can work.
  Seconds(2.5f);
  overlay().Close();
  // The action table is indexed by the enum value. With the entry active, the first launch request
  // raises the count from 1 to 2 and the second leaves it there.
  configs().M_Ad_ButtonAction[static_cast<int>(Actiontype::Launch_Ad)].IsActive = true;
  manager().RunActions(Actiontype::Launch_Ad);
  manager().RunActions(Actiontype::Launch_Ad);
  EXPECT_EQ(ads().interstitialCallCount, 2);
}

TEST_F(AdPolicy, NoInterstitialOpensWhileARaceIsPlayed) {
  Launch([](engine::Scene& s) { s.CreateObject("GameManager")->AddComponent<GameManager>(); });
  StartAds();
  GameManager::Instance->m_GameState = e_GameState::GamePlay;
  // Pause_Click is made active so that the race state is what holds the ad back, not an inactive
  // entry.
  configs().M_Ad_ButtonAction[static_cast<int>(Actiontype::Pause_Click)].IsActive = true;
  manager().RunActions(Actiontype::Pause_Click);
  EXPECT_FALSE(overlay().showing());
  GameManager::Instance->m_GameState = e_GameState::LC;
  manager().RunActions(Actiontype::Lvl_Win);
  EXPECT_TRUE(overlay().showing());
}

TEST_F(AdPolicy, TheLoadingBarCreepsToItsDrawnShareThenFollowsTheRealLoad) {
  // Menu is registered as an empty scene so the load has a target, and both scenes must be known
  // before Launch is loaded.
  engine_->scenes().asyncLoadSeconds = 20;  // slow enough to watch
  engine_->scenes().Register("Launch", [](engine::Scene& s) { scenes::BuildAdObjects(s); });
  engine_->scenes().Register("Menu", [](engine::Scene&) {});
  engine_->scenes().LoadImmediately("Launch");
  Frames(1);
  AdManager& m = manager();
  m.DummyLoadingvalue = 0.5f;
  m.DummyLoadingPercentage = 0;
  m.FinalLoadingPercentage = 0;
  // Reads the whole number after the 8 characters of "Loading ", so "Loading 37%" gives 37. Any
  // other text gives -1, which fails the first ASSERT_GE against 0.
  auto shown = [&m] {
    const std::string t = m.loadingText();
    return t.rfind("Loading ", 0) == 0 ? std::stoi(t.substr(8)) : -1;
  };
  int last = 0;
  int framesTo50 = -1;
  // Ends once the real progress passes the drawn share of 0.5; the cap of 900 frames, 15 s at 1/60
  // s, keeps a stuck bar from looping for ever.
  for (int frame = 1; frame <= 900 && m.FinalLoadingPercentage <= 0.5f; ++frame) {
    Frames(1);
    const int now = shown();
    ASSERT_GE(now, last) << "frame " << frame;
    ASSERT_LE(now - last, 1) << "0.1 % a frame, whole numbers shown";
    ASSERT_LE(now, 50) << "frame " << frame;
    if (now == 50 && framesTo50 < 0) framesTo50 = frame;
    last = now;
  }
  // At 0.001 a frame, 0.5 takes 500 frames; two frames of slack cover rounding and start-up. If 50
  // is never shown the value stays -1 and the check fails.
  EXPECT_NEAR(framesTo50, 500, 2);
  ASSERT_TRUE(Until([&m] { return m.FinalLoadingPercentage > 0.6f; }, 20));
  // The cast cuts off the fraction, so a progress of 0.618 must read 61.
  EXPECT_EQ(shown(), static_cast<int>(m.FinalLoadingPercentage * 100)) << "the real progress takes over";
}

TEST_F(AdPolicy, RotationIndexesStayAtTheFirstNetworkWithPriorityOne) {
  RecordingAdManager& m = Policy();
  configs().AdPriorityList = {1, 1, 1};
  m.SetInitialAdIndex();
  for (int i = 0; i < 3; ++i) {
    m.setNextInterstitialAdIndex();
    m.setNextVideoAdIndex();
    m.SetBannerAdIndex();
  }
  EXPECT_EQ(m.AdIndexAtRAdsList, 0);
  EXPECT_EQ(m.AdIndexAtVideoRAdsList, 0);
  EXPECT_EQ(m.AdIndexAtBannerAdsList, 0);
  // This query also has a side effect: it moves the video index from 0 to the network it found.
  EXPECT_TRUE(m.IsOtherAdNetworkAvailable(1));
  EXPECT_EQ(m.AdIndexAtVideoRAdsList, 1) << "the first entry of [1, 2] that is not network 1";

  // With priority 0 a step does move the index: 0 to 1 on the first call, back to 0 on the second.
  configs().AdPriorityList = {0, 0, 0};
  m.SetInitialAdIndex();
  m.setNextInterstitialAdIndex();
  m.setNextVideoAdIndex();
  m.SetBannerAdIndex();
  EXPECT_EQ(m.AdIndexAtRAdsList, 1);
  EXPECT_EQ(m.AdIndexAtVideoRAdsList, 1);
  EXPECT_EQ(m.AdIndexAtBannerAdsList, 1);
  m.setNextInterstitialAdIndex();
  EXPECT_EQ(m.AdIndexAtRAdsList, 0) << "wraps round the two networks";
}

TEST_F(AdPolicy, SocialLinksOpenTheirPageMarkThemUsedAndPayLater) {
  engine::ServiceSettings::Set("youtube_url", "https://www.youtube.com/@coasterrush");
  RecordingAdManager& m = Policy();
  S_PreferenceHandler::Coins(10);
  m.YoutubeSubscribe(50);
  EXPECT_EQ(engine::UrlOpener::lastOpened(), "https://www.youtube.com/@coasterrush");
  EXPECT_EQ(engine::Prefs::GetString("YoutubeUsed"), "true");
  // The two waits bracket the delayed payment: still 10 coins after 1.5 s, and 10 + 50 = 60 after
  // 2.5 s.
  Seconds(1.5f);
  EXPECT_EQ(S_PreferenceHandler::Coins(), 10);
  Seconds(1);
  EXPECT_EQ(S_PreferenceHandler::Coins(), 60);
}

}  // namespace ads_test
