// The feed against a real web server (nginx on loopback, its own
// configuration in a temporary folder): a good pair of feeds shows the menu
// ad and the exit ad; hostile or failing servers leave the game running with
// the defaults.
#include "FeedFixture.h"

#include "../platform/net/WebServer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace {

using namespace feed_test;

// The depth counts the <n> elements inside GameData: Nested(2) gives
// <GameData><n><n></n></n></GameData>.
std::string Nested(int depth) {
  std::string xml = "<GameData>";
  for (int i = 0; i < depth; ++i) xml += "<n>";
  for (int i = 0; i < depth; ++i) xml += "</n>";
  return xml + "</GameData>";
}

class FeedServer : public FeedFixture {
 protected:
  // All files are put in place before the server starts. A skip in SetUp also keeps the test body
  // from running, so the tests can rely on nginx being up.
  void SetUp() override {
    FeedFixture::SetUp();
    if (!WebServer::NginxInstalled()) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
    const std::string png = Png(16, 9);
    // One folder per case: <case>/allcomman.xml and <case>/PromotionXmls/Racing.xml.
    auto both = [this](const std::string& c, const std::string& common, const std::string& category) {
      nginx.Put(c + "/allcomman.xml", common);
      nginx.Put(c + "/PromotionXmls/Racing.xml", category);
    };
    auto category = [](const std::string& menuImage, const std::string& exitImage) {
      return "<games><Portrait mimg=\"" + menuImage + "\" linkto=\"https://store.example/menu\" Eimg=\"" + exitImage +
             "\" Elinkto=\"https://store.example/exit\"/></games>";
    };
    nginx.Put("menu.png", png);
    nginx.Put("exit.png", png);
    // The PNG signature is right but the rest is filler, so the picture passes a look at its first
    // bytes and fails only in decoding.
    nginx.Put("broken.png", "\x89PNG\r\n\x1a\n" + std::string(200, 'x'));
    // The files are written before the server has started, so @BASE@ holds the place of its
    // address in the picture links.
    both("good", CommonFeed(), category("@BASE@/menu.png", "@BASE@/exit.png"));
    both("slow", CommonFeed(), category("@BASE@/menu.png", "@BASE@/exit.png"));
    // Uses the same two paths as the line above, so that both feeds of this case answer slowly.
    nginx.PutSlow("slow/allcomman.xml", CommonFeed());
    nginx.PutSlow("slow/PromotionXmls/Racing.xml", category("@BASE@/menu.png", "@BASE@/exit.png"));
    // 2 << 20 is 2,097,152 bytes, or 2 MiB. A complete, valid feed precedes the padding, so
    // finding the defaults afterwards shows that the oversized answer was refused whole, not read
    // as far as it went.
    both("big", CommonFeed() + "<!--" + std::string(2 << 20, 'x') + "-->",
         "<games>" + std::string(2 << 20, ' ') + "</games>");
    both("nested", Nested(200), "<games>" + Nested(100) + "</games>");
    // Apart from the DOCTYPE these are readable feeds, so the DOCTYPE alone must be what gets them
    // refused.
    both("doctype", "<!DOCTYPE GameData [<!ENTITY x \"y\">]>" + CommonFeed(),
         "<!DOCTYPE games><games><Portrait mimg=\"@BASE@/menu.png\" linkto=\"https://x\"/></games>");
    both("brokenpng", CommonFeed(), category("@BASE@/broken.png", "@BASE@/broken.png"));
    both("file", CommonFeed(), category("file:///etc/hostname", "file:///etc/hostname"));
    if (!nginx.Start()) GTEST_SKIP() << "nginx cannot be started here: " << nginx.why();
    // WebServer can start without nginx behind it; these tests are meant for nginx only.
    if (!nginx.usingNginx()) GTEST_SKIP() << "nginx is not running";
  }

  // Points the game at case `c` and launches it.
  void LaunchCase(const std::string& c) {
    // The case folder serves as the promo server, and the reader adds /PromotionXmls/Racing.xml to
    // it. A loop over cases must call NewEngine first and set menuLoads back to 0.
    engine::ServiceSettings::Set("feed_common_url", nginx.url("/" + c + "/allcomman.xml"));
    engine::ServiceSettings::Set("promo_server", nginx.url("/" + c));
    LaunchGame();
  }

  // The served feed holds "3_7" and a delay of 45, so {2, 5} and 20 can only be the defaults. The
  // loaded flag must still be set, since a failed download also counts as finished.
  void ExpectDefaults(const char* what) {
    EXPECT_EQ(configs().RatingPopInLevels, (std::vector<int>{2, 5})) << what;
    EXPECT_EQ(configs().AdDelay, 20) << what;
    EXPECT_TRUE(XMLReader::Instance->IsXmlDataLoaded) << what;
  }

  // Walks through the launch without ads: the menu loads, a menu report opens no page even after
  // its 1 s delay, and the back key opens and closes the plain prompt. A failed ASSERT here leaves
  // only this helper, not the calling test.
  void ExpectRunsOn(const char* what) {
    ASSERT_TRUE(UntilReal([this] { return menuLoads == 1; }, 10)) << what << ": the menu loads";
    manager().RunActions(PageType::Menu);
    Seconds(1.5f);
    EXPECT_FALSE(MenuAdPage::instance->isOpen()) << what;
    PressBack();
    EXPECT_TRUE(exitPrompt().PopUp_NoAd->activeSelf()) << what;
    PressBack();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << what;
  }

  WebServer nginx;
};

TEST_F(FeedServer, FeedsAndPicturesArriveAndTheMenuAdAndExitAdShow) {
  LaunchCase("good");
  ASSERT_TRUE(FeedDone());
  EXPECT_EQ(configs().RatingPopInLevels, (std::vector<int>{3, 7}));
  ASSERT_FALSE(manager().MenuAdTexture.empty());
  ASSERT_FALSE(manager().ExitAdTexture.empty());
  ASSERT_TRUE(UntilReal([this] { return menuLoads == 1; }, 10));
  manager().RunActions(PageType::Menu);
  Seconds(1.2f);
  EXPECT_TRUE(MenuAdPage::instance->isOpen());
  // The menu ad is open and takes this press; the next one reaches the prompt, which shows the
  // exit picture.
  PressBack();
  EXPECT_FALSE(MenuAdPage::instance->isOpen()) << "the back key closes the menu ad first";
  EXPECT_FALSE(exitPrompt().isNativeExitOpened);
  PressBack();
  EXPECT_TRUE(exitPrompt().PopUp_Ad_Portrait->activeSelf());
  EXPECT_EQ(exitPrompt().ExitAdImg_P->sprite, manager().ExitAdTexture);
}

TEST_F(FeedServer, FailingAndHostileServersLeaveTheDefaults) {
  // Shorter than the fixture's 2 s, so that the slow case gives up well within the 6 s allowed
  // below.
  engine::ServiceSettings::Set("feed_timeout", "1");
  struct Case {
    const char* folder;
    const char* what;
  };
  for (const Case c : {Case{"missing", "404"}, Case{"slow", "a server slower than the time-out"},
                       Case{"big", "2 MiB feeds"}, Case{"nested", "feeds nested 200 deep"},
                       Case{"doctype", "feeds with a DOCTYPE"}}) {
    NewEngine();
    // The counter belongs to the fixture and outlives the engine. Left at 1, it would satisfy the
    // menu check before this case had loaded anything.
    menuLoads = 0;
    LaunchCase(c.folder);
    ASSERT_TRUE(FeedDone(6)) << c.what;
    ExpectDefaults(c.what);
    EXPECT_EQ(configs().MenuAdImgLink, "") << c.what;
    ExpectRunsOn(c.what);
  }
}

TEST_F(FeedServer, PicturesThatDoNotDecodeOrAreNotWebAddressesStayAbsent) {
  for (const char* folder : {"brokenpng", "file"}) {
    NewEngine();
    menuLoads = 0;
    LaunchCase(folder);
    ASSERT_TRUE(FeedDone()) << folder;
    EXPECT_EQ(configs().RatingPopInLevels, (std::vector<int>{3, 7})) << folder << ": the feeds themselves were fine";
    // The link was read from the feed, so the empty textures below come from the picture step: one
    // file does not decode, the other is not a web address.
    EXPECT_FALSE(configs().MenuAdImgLink.empty()) << folder;
    EXPECT_EQ(manager().MenuAdTexture, "") << folder;
    EXPECT_EQ(manager().ExitAdTexture, "") << folder;
    ExpectRunsOn(folder);
  }
}

}  // namespace
