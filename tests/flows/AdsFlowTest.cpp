// A fresh install meets the consent form and the launch ad through the
// automation verbs, as a player would; a headless race run sees no ads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"

TEST(AdsFlow, AFreshInstallAcceptsTheFormSeesTheLaunchAdAndClosesIt) {
  TempDir data("coaster-ads-flow");
  // Four of these commands print, one line each: `print ui` twice, `print ads` and `get`. They are
  // lines[0] to lines[3] below, so another printing command would shift the indices.
  const std::string script =
      "wait 0.5\n"
      "print ui\n"
      "tap @ConsentForm.Accept\n"
      "until active AdOverlay/FullScreen 10\n"
      "print ui\n"
      "wait 6\n"
      "tap @AdOverlay.Close\n"
      "wait 1\n"
      "print ads\n"
      "get GDPRConsent\n";
  // Ads and the network have to be switched on here, because a headless run has no ads otherwise.
  // The video takes 5 seconds and the script waits 6, so it is over before Close is tapped.
  const RunResult r = RunCoaster("--headless --set ads_network=on --set network=on --set ads_video_seconds=5 "
                                 "--script - --data-dir '" + data.path.string() + "'",
                                 script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 4u) << r.out;
  // The consent form comes up alone: the launch ad waits until it is accepted.
  EXPECT_EQ(nlohmann::json::parse(lines[0])["shown"], nlohmann::json::array({"ConsentForm"}));
  EXPECT_EQ(nlohmann::json::parse(lines[1])["shown"], nlohmann::json::array({"AdOverlay:app_open"}));
  const auto ads = nlohmann::json::parse(lines[2]);
  EXPECT_TRUE(ads["adsInitialized"].get<bool>());
  EXPECT_TRUE(ads["showing"].is_null());
  EXPECT_TRUE(ads["banner"].get<bool>()) << "the closed app-open ad brings the bottom banner";
  EXPECT_TRUE(ads["held"]["interstitial"].get<bool>());
  EXPECT_EQ(ads["config"]["RatingPopInLevels"], nlohmann::json::array({2, 5}));
  EXPECT_EQ(ads["config"]["M_Ad_ButtonAction"].size(), 9u);
  // Accepting the form is also saved as a setting.
  EXPECT_EQ(lines[3], "GDPRConsent=1");
  EXPECT_TRUE(std::filesystem::exists(data.path / "analytics.jsonl"));
}

TEST(AdsFlow, HeadlessRunsSeeNoAdsUnlessAsked) {
  TempDir data("coaster-ads-flow");
  // Nothing is set for ads, so five seconds pass without a form or an ad, where the test above has
  // the form up after half a second.
  const RunResult r = RunCoaster("--headless --script - --data-dir '" + data.path.string() + "'",
                                 "wait 5\nprint ui\nprint ads\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(nlohmann::json::parse(lines[0])["shown"], nlohmann::json::array());
  const auto ads = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(ads["consent"], "off");
  EXPECT_FALSE(ads["adsInitialized"].get<bool>());
}

TEST(AdsFlow, TheHubsWatchButtonRewardsOnceAfterTheVideoRanToTheEnd) {
  TempDir data("coaster-ads-flow");
  // With consent already stored, the launch ad comes without the form and must be closed before
  // the menu can be used. The first video is given 3 seconds for its length of 2 and earns the
  // reward; the second is closed after 0.5 seconds and earns none.
  const std::string script =
      "set UnlockedLevelsSP int 3\n"
      "set SelectedLevelSP int 2\n"
      "set GDPRConsent int 1\n"
      "until active AdOverlay/FullScreen 10\n"  // the launch ad
      "wait 3\n"
      "tap @AdOverlay.Close\n"
      "until scene S_MainMenu 20\n"
      "wait 2\n"
      "tap @S_Mainmenu.UpgradeSpeedWatchClick\n"
      "print ui\n"
      "wait 3\n"
      "tap @AdOverlay.Close\n"
      "wait 1\n"
      "get Upgrade_Speed_Level0\n"
      "tap @S_Mainmenu.UpgradeSpeedWatchClick\n"
      "wait 0.5\n"
      "tap @AdOverlay.Close\n"  // skipped: no reward
      "wait 1\n"
      "get Upgrade_Speed_Level0\n";
  const RunResult r = RunCoaster("--headless --set ads_network=on --set network=on --set ads_video_seconds=2 "
                                 "--set ads_latency=0.2 --script - --data-dir '" + data.path.string() + "'",
                                 script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 3u) << r.out;
  // The ad lies over the hub, which stays listed beneath it.
  EXPECT_EQ(nlohmann::json::parse(lines[0])["shown"], nlohmann::json::array({"S_Mainmenu", "AdOverlay:rewarded"}));
  EXPECT_EQ(lines[1], "Upgrade_Speed_Level0=1");
  // Still 1: the skipped video neither adds a level nor takes away the one earned before.
  EXPECT_EQ(lines[2], "Upgrade_Speed_Level0=1");
}
