// The remote switches: how a fetched configuration is applied, and the
// start-up against a real web server on loopback (nginx, or the test's own
// server), where every failure leaves the scene values.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/net/TinyHttpServer.h"
#include "platform/net/WebServer.h"
#include "platform/services/RemoteConfigClient.h"

namespace ads_test {
namespace {

// Scene values: every switch on but the medium rectangle.
void SceneValues(RemoteConfigHandler& h) {
  // MRECAd differs from the others, so a test can watch switches change in both directions.
  h.BannerAd = h.InterstitialAd = h.RewardedAd = h.RewardedInterstitialAd = h.AppOpenAd = true;
  h.MRECAd = false;
}

class RemoteConfig : public AdsFixture {
 protected:
  // The values are set while the scene is being built, before the handler's first frame, so they
  // play the part of values saved in the scene. The reference belongs to the current engine.
  RemoteConfigHandler& Handler(bool testMode = false) {
    engine_->scenes().Register("Launch", [testMode](engine::Scene& s) {
      auto* h = s.CreateObject("RemoteConfig")->AddComponent<RemoteConfigHandler>();
      SceneValues(*h);
      h->isTestMode = testMode;
    });
    engine_->scenes().LoadImmediately("Launch");
    return *RemoteConfigHandler::Instance;
  }
  static bool SceneValuesKept(const RemoteConfigHandler& h) {
    return h.BannerAd && h.InterstitialAd && h.RewardedAd && h.RewardedInterstitialAd && h.AppOpenAd && !h.MRECAd;
  }
};

}  // namespace

TEST_F(RemoteConfig, FetchedKeysSetTheirSwitchesAndAMissingKeyKeepsItsValue) {
  RemoteConfigHandler& h = Handler();
  // LoadDocument returns an error text, empty on success. It fills the client directly, so no
  // server is needed and ApplyRemoteConfig can be tested alone.
  ASSERT_EQ(h.client().LoadDocument(R"({"BannerAd": false, "RewardedAd": false, "Unused": true})"), "");
  h.ApplyRemoteConfig();
  EXPECT_FALSE(h.BannerAd);
  EXPECT_FALSE(h.RewardedAd);
  EXPECT_TRUE(h.InterstitialAd);
  EXPECT_FALSE(h.MRECAd) << "no \"MrecAd\" in the configuration: the switch keeps its value";
  EXPECT_TRUE(h.isInitialized);
  // The first argument is the fallback. BannerAd was fetched as false, which wins over true;
  // MrecAd was not fetched, so true comes back.
  EXPECT_FALSE(h.LoadKeyValue(true, "BannerAd"));
  EXPECT_TRUE(h.LoadKeyValue(true, "MrecAd"));
}

TEST_F(RemoteConfig, TestModeIgnoresTheFetchedValuesButCountsAsInitialized) {
  RemoteConfigHandler& h = Handler(/*testMode=*/true);
  // Both values are the opposite of the scene's, so applying either one would show.
  ASSERT_EQ(h.client().LoadDocument(R"({"BannerAd": false, "MrecAd": true})"), "");
  h.ApplyRemoteConfig();
  EXPECT_TRUE(SceneValuesKept(h));
  EXPECT_TRUE(h.isInitialized);
}

// The installation id is made at sign-in, which does not happen without an address, so its key
// must not even exist.
TEST_F(RemoteConfig, WithoutAnAddressNothingIsFetchedAndNoInstallationIdIsMade) {
  RemoteConfigHandler& h = Handler();
  Seconds(0.5f);
  EXPECT_TRUE(SceneValuesKept(h));
  EXPECT_FALSE(h.isInitialized);
  EXPECT_EQ(h.startupState(), "not configured");
  EXPECT_FALSE(engine::Prefs::HasKey(engine::RemoteConfigClient::kInstallationIdKey));
}

TEST_F(RemoteConfig, TheStartUpAppliesAServedDocumentAndEveryFailureLeavesTheSceneValues) {
  WebServer web;
  web.Put("config.json", R"({"BannerAd": false, "InterstitialAd": false, "MrecAd": true})");
  // The padding is 70 * 1024 = 71,680 spaces inside otherwise valid JSON, so only the size can be
  // the reason for refusal.
  web.Put("big.json", "{\"BannerAd\": false" + std::string(70 * 1024, ' ') + "}");
  web.Put("bad.json", R"({"BannerAd": fals)");
  // Valid JSON with a string where a switch is expected. It is refused instead of being turned
  // into true or false.
  web.Put("words.json", R"({"BannerAd": "no"})");
  ASSERT_TRUE(web.Start()) << web.why();
  TinyHttpServer slow;
  // Answers after 3 s, against the 1 s time-out set for each case below.
  slow.Route("/late.json", {200, R"({"BannerAd": false})", "", 3.0});
  ASSERT_TRUE(slow.Start());

  struct Case {
    std::string url;
    bool applied;
    const char* failure;  // part of the start-up state when it fails
  } cases[] = {
      {web.url("/config.json"), true, ""},
      {web.url("/missing.json"), false, "HTTP error"},
      {slow.url("/late.json"), false, "time-out"},
      {web.url("/big.json"), false, "answer too large"},
      {web.url("/bad.json"), false, "not JSON"},
      {web.url("/words.json"), false, "not true or false"},
      {"http://127.0.0.1:1/config.json", false, "could not connect"},
  };
  for (const Case& c : cases) {
    // Called by hand so that each case starts from a fresh fixture; the settings must follow it
    // and come before Handler, which launches the scene.
    SetUp();
    engine::ServiceSettings::Set("remote_config_url", c.url);
    engine::ServiceSettings::Set("remote_config_timeout", "1");
    RemoteConfigHandler& h = Handler();
    // Requests run in real time, so the wait uses the real clock and ends as soon as the start-up
    // has either succeeded or failed.
    ASSERT_TRUE(UntilReal([&h] { return h.startupState() != "running"; })) << c.url;
    EXPECT_EQ(h.isInitialized, c.applied) << c.url << ": " << h.startupState();
    if (c.applied) {
      EXPECT_FALSE(h.BannerAd);
      EXPECT_FALSE(h.InterstitialAd);
      EXPECT_TRUE(h.MRECAd);
      // RewardedAd is not in the served document and keeps its scene value.
      EXPECT_TRUE(h.RewardedAd);
    } else {
      EXPECT_TRUE(SceneValuesKept(h)) << c.url;
      EXPECT_NE(h.startupState().find(c.failure), std::string::npos) << c.url << ": " << h.startupState();
    }
    // The sign-in made an installation id and keeps it.
    EXPECT_EQ(engine::Prefs::GetString(engine::RemoteConfigClient::kInstallationIdKey).size(), 32u);
    TearDown();
  }
  // The loop ended with a TearDown, and the test framework will call TearDown once more, so the
  // fixture is set up again for it.
  SetUp();
}

}  // namespace ads_test
