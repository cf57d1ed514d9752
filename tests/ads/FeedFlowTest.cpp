// The feed reader in the launch scene: downloads, the image chain, the menu
// ad, the exit prompt and the more-games tile.
#include "FeedFixture.h"

#include "ads/NativeAdHandler.h"
#include "ads/OtherGameController.h"
#include "platform/core/GameObject.h"
#include "platform/input/BackKeyCloser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPictures.h"

namespace {

using namespace feed_test;

class Feed : public FeedFixture {};

// The test sets no feed address, since it calls neither ServeFeeds nor UseServer. The reader must
// therefore count as loaded after the first frame, and RatingPopInLevels stays {2, 5} instead of
// the {3, 7} that CommonFeed carries.
TEST_F(Feed, AFreshInstallFetchesNothingAndKeepsTheDefaults) {
  LaunchGame();
  EXPECT_TRUE(XMLReader::Instance->IsXmlDataLoaded);
  EXPECT_EQ(configs().MenuAdUrl, "");
  EXPECT_EQ(web.hits("/allcomman.xml"), 0);
  EXPECT_EQ(configs().RatingPopInLevels, (std::vector<int>{2, 5}));
  // LaunchGame has already run one frame, so 2.9 s stops just short of the 3 s wait. The next
  // check gives the menu up to one more second to load.
  Seconds(2.9f);
  EXPECT_EQ(menuLoads, 0) << "the launch still waits 3 s";
  EXPECT_TRUE(Until([this] { return menuLoads == 1; }, 1.0f));
}

TEST_F(Feed, BothFeedsAndTheirPicturesArriveAndTheMenuAdShowsOnce) {
  ServeFeeds();
  LaunchGame();
  // The category address is already set after one frame, before any download has finished:
  // promo_server followed by /PromotionXmls/Racing.xml.
  EXPECT_EQ(configs().MenuAdUrl, web.url("/promo/PromotionXmls/Racing.xml"));
  ASSERT_TRUE(FeedDone());
  ASSERT_TRUE(UntilReal([] { return !AdManager::instance->ExitAdTexture.empty(); }));
  EXPECT_EQ(configs().RatingPopInLevels, (std::vector<int>{3, 7}));
  const engine::UiImage* menuPicture = engine::UiPictures::Find(manager().MenuAdTexture);
  ASSERT_NE(menuPicture, nullptr);
  // ServeFeeds serves an 8 x 12 menu picture and a 6 x 6 exit picture, so a width of 8 also proves
  // that the two were not swapped.
  EXPECT_EQ(menuPicture->width, 8);
  EXPECT_EQ(MenuAdPage::instance->MenuAdImg->sprite, manager().MenuAdTexture);
  EXPECT_EQ(exitPrompt().ExitAdImg_P->sprite, manager().ExitAdTexture);

  // The first menu report opens the page after its 1 s delay; the close
  // button pops in 2.5 s after that.
  manager().RunActions(PageType::Menu);
  MenuAdPage& page = *MenuAdPage::instance;
  // The two waits bracket the 1 s delay: still closed at 0.9 s, open at 1.1 s. The fade is then at
  // most about 0.1 s old, hence the alpha below 0.3.
  Seconds(0.9f);
  EXPECT_FALSE(page.isOpen());
  Seconds(0.2f);
  ASSERT_TRUE(page.isOpen());
  EXPECT_LT(page.MenuAdImg->alpha(), 0.3f);
  // Stopping game time separates the two clocks. The fade must finish during these 1.1 s, while
  // the close button's delay must not advance.
  engine::Time::SetTimeScale(0);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(page.MenuAdImg->alpha(), 1.0f) << "the fade runs while paused";
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(page.CloseBtn->gameObject().transform().localScale().x, 0.0f);
  // Only about 0.1 s of game time passed before the pause, so this wait reaches about 2.3 s of the
  // 2.5 s delay. Had the paused 1.1 s counted, the total would be 3.4 s and the button would
  // already show. One more second covers the rest of the delay and the pop itself.
  Seconds(2.2f);
  EXPECT_FLOAT_EQ(page.CloseBtn->gameObject().transform().localScale().x, 0.0f) << "2.5 s of game time";
  Seconds(1.0f);
  EXPECT_NEAR(page.CloseBtn->gameObject().transform().localScale().x, 1.0f, 0.01f);

  page.MenuAdClick();
  EXPECT_EQ(engine::UrlOpener::lastOpened(), "https://store.example/menu");
  EXPECT_FALSE(page.isOpen());
  // The wait after this second report is longer than the 1 s opening delay, so a page that was
  // going to reopen would be open by the check.
  manager().RunActions(PageType::Menu);
  Seconds(1.5f);
  EXPECT_FALSE(page.isOpen()) << "once per run";
}

TEST_F(Feed, MenuAdsOffLoadTheMenuWithoutTheWait) {
  ServeFeeds({{"MenuAdOn", "0"}});
  LaunchGame();
  // The downloads take real time, so the wait is measured on the real clock, while the check below
  // reads game time.
  ASSERT_TRUE(UntilReal([this] { return menuLoads == 1; }, 8));
  EXPECT_LT(engine::Time::time(), 2.0) << "the 3 s wait was cut short";
}

TEST_F(Feed, OneAddressIsDownloadedOnceForTwoEntries) {
  Serve("/mg.png", Png(5, 5));
  Serve("/mg2.png", Png(7, 7));
  // The base feed numbers its pictures 1 and 3, and both now point at the same address. Overrides
  // can change a value but not an attribute's name, so the second store link is renamed in the
  // finished text.
  std::string feed = CommonFeed({{"mgImgLink1", web.url("/mg.png")}, {"mgImgLink3", web.url("/mg.png")}});
  // Store links are numbered 1..n for the n pictures found.
  feed.replace(feed.find("mgLinkto3"), 9, "mgLinkto2");
  Serve("/allcomman.xml", feed);
  UseServer();
  // This must come after UseServer, which would otherwise overwrite promo_server with the test
  // server's address.
  engine::ServiceSettings::Set("promo_server", "");
  LaunchGame();
  ASSERT_TRUE(FeedDone());
  // The gap in the feed's numbering closes up: pictures 1 and 3 become list entries 0 and 1. Both
  // hold the same picture after a single request, and IsFoundMGLink(1) answers 0, the index of the
  // earlier entry with the same address.
  ASSERT_EQ(manager().MgImgList.size(), 2u);
  EXPECT_FALSE(manager().MgImgList[0].empty());
  EXPECT_EQ(manager().MgImgList[1], manager().MgImgList[0]);
  EXPECT_EQ(web.hits("/mg.png"), 1);
  EXPECT_EQ(XMLReader::Instance->IsFoundMGLink(1), 0);
}

TEST_F(Feed, RefusedAndBrokenPicturesStayAbsent) {
  // A menuImage that starts with '/' is a path on the test server and gets its address in front;
  // other values go into the feed unchanged. The body is what /menu.png serves in that case.
  struct Case {
    std::string menuImage;
    std::string body;
    const char* what;
  };
  // Four pixels over the 4096 limit in width, with a height of 2 to keep the picture small.
  std::string huge = Png(4100, 2);
  const std::vector<Case> cases = {
      {"file:///etc/passwd", "", "a file: address"},
      {"ftp://127.0.0.1/menu.png", "", "an ftp address"},
      {"/menu.png", "\x89PNG\r\n\x1a\nnot really", "a PNG that does not decode"},
      {"/menu.png", huge, "a picture wider than 4096"},
      {"/missing.png", "", "a 404"},
  };
  for (const Case& c : cases) {
    // Each case gets a new engine, so a texture or setting read in one case cannot decide the
    // next.
    NewEngine();
    const std::string address = c.menuImage[0] == '/' ? web.url(c.menuImage) : c.menuImage;
    Serve("/menu.png", c.body);
    Serve("/allcomman.xml", CommonFeed());
    Serve("/promo/PromotionXmls/Racing.xml",
          "<games><Portrait mimg=\"" + address + "\" linkto=\"https://x\"/></games>");
    UseServer();
    LaunchGame();
    ASSERT_TRUE(FeedDone()) << c.what;
    // The link is stored although the picture is absent. This shows that the category feed was
    // read and that only the picture step refused it.
    EXPECT_EQ(manager().MenuAdTexture, "") << c.what;
    EXPECT_EQ(configs().MenuAdImgLink, address) << c.what;
  }
}

// The reader applies entries in document order and stops at "1_two". PopUpLvls and Version come
// before AdType and are kept; AdIn and moregames come after it and never take effect. The next
// test serves the same version without the bad entry and does get its update check.
TEST_F(Feed, AFeedStoppedByABadEntryKeepsWhatCameBeforeAndRunsNoUpdateCheck) {
  ServeFeeds({{"Version", "99.0"}, {"RotationBannerType", "1_two"}});
  LaunchGame();
  ASSERT_TRUE(FeedDone());
  EXPECT_EQ(configs().RatingPopInLevels, (std::vector<int>{3, 7})) << "before the fault";
  EXPECT_EQ(configs().LiveVersion, "99.0");
  EXPECT_EQ(configs().RotationBannerAdsList, (std::vector<int>{1, 2})) << "the faulty list keeps its default";
  EXPECT_EQ(configs().M_Ad_ButtonAction[4].IsActive, true);
  EXPECT_EQ(configs().IsNativeAdOn, 0) << "AdIn comes after the fault";
  EXPECT_TRUE(manager().MgImgList.empty());
  EXPECT_EQ(XMLReader::Instance->updateChecks(), 0);
}

TEST_F(Feed, ACompleteFeedRunsTheUpdateCheck) {
  ServeFeeds({{"Version", "99.0"}});
  LaunchGame();
  ASSERT_TRUE(FeedDone());
  EXPECT_EQ(XMLReader::Instance->updateChecks(), 1);
}

// ---- the exit prompt ---------------------------------------------------------------------

TEST_F(Feed, TheBackKeyPausesAndResumesAndLeavesAPausedGamePaused) {
  LaunchGame();
  ExitPopUp& prompt = exitPrompt();
  // The first press opens the prompt and sets the time scale to 0; the second closes it and brings
  // back 1.
  PressBack();
  EXPECT_TRUE(prompt.isNativeExitOpened);
  EXPECT_TRUE(prompt.PopUp_NoAd->activeSelf()) << "no exit picture";
  EXPECT_FALSE(prompt.PopUp_Ad_Portrait->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  PressBack();
  EXPECT_FALSE(prompt.isNativeExitOpened);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The prompt has to restore the scale it found on opening, not a fixed 1, or answering No would
  // start the game running behind the pause page.
  engine::Time::SetTimeScale(0);  // the pause page is up
  PressBack();
  EXPECT_TRUE(prompt.isNativeExitOpened);
  prompt.NoClick();
  EXPECT_FALSE(prompt.PopUp_NoAd->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused";
}

TEST_F(Feed, TheBackKeyClosesTheTopmostScreenFirst) {
  LaunchGame();
  bool openA = true, openB = true;
  // A closer is a pair: a test for whether its screen is open, and an action that closes it. The
  // one pushed last is asked first, and one whose screen is closed is passed over, so B goes, then
  // A, and only then does the prompt open.
  engine::BackKey::Push([&] { return openA; }, [&] { openA = false; });
  engine::BackKey::Push([&] { return openB; }, [&] { openB = false; });
  PressBack();
  EXPECT_FALSE(openB);
  EXPECT_TRUE(openA);
  EXPECT_FALSE(exitPrompt().isNativeExitOpened);
  PressBack();
  EXPECT_FALSE(openA);
  PressBack();
  EXPECT_TRUE(exitPrompt().isNativeExitOpened);
  // Opened while the prompt is already up, yet the prompt still takes the first press and the
  // native ad page the second.
  NativeAdHandler::Instance->Open();
  PressBack();
  EXPECT_FALSE(exitPrompt().isNativeExitOpened) << "the prompt is closed first when it is open";
  PressBack();
  EXPECT_FALSE(NativeAdHandler::Instance->isOpen());
}

// A page registered through its object is closed by the back key while it
// lives, and forgotten once its object is gone (the prompt opens instead).
TEST_F(Feed, APagesCloserGoesWithItsObject) {
  LaunchGame();
  engine::GameObject* page = engine::CreateObject("Page");
  int closed = 0;
  // This closer always reports an open page, so it takes every back press for as long as it is
  // registered. The prompt opening later is therefore proof that it has gone.
  engine::BackKeyCloser::Attach(page, [] { return true; }, [&closed] { ++closed; });
  PressBack();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(exitPrompt().isNativeExitOpened);
  engine::Destroy(page);
  // A frame passes between Destroy and the key press, so the object is gone before the key is
  // handled.
  Frames(1);
  PressBack();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(exitPrompt().isNativeExitOpened);
}

TEST_F(Feed, TheExitPromptShowsTheExitAdAndYesQuits) {
  ServeFeeds();
  LaunchGame();
  // The exit picture must have arrived before the prompt opens, because the prompt then shows the
  // ad layout instead of the plain one.
  ASSERT_TRUE(UntilReal([] { return !AdManager::instance->ExitAdTexture.empty(); }));
  PressBack();
  EXPECT_TRUE(exitPrompt().PopUp_Ad_Portrait->activeSelf());
  EXPECT_FALSE(exitPrompt().PopUp_NoAd->activeSelf());
  // Clicking the ad opens its store link and leaves the game running; only YesClick asks the
  // engine to quit.
  exitPrompt().ExitAdClick();
  EXPECT_EQ(engine::UrlOpener::lastOpened(), "https://store.example/exit");
  EXPECT_FALSE(engine_->quitRequested());
  exitPrompt().YesClick();
  EXPECT_TRUE(engine_->quitRequested());
}

// ---- more games --------------------------------------------------------------------------

TEST_F(Feed, TheTileShowsTheNextPictureInTurn) {
  LaunchGame();
  // The lists are filled by hand and matched by index: picture address, store link and loaded
  // picture. No feed is served in this test.
  configs().MgImgLinkList = {"a", "b", "c"};
  configs().MgLinkToList = {"http://s/a", "http://s/b", "ftp://s/c"};
  manager().MgImgList = {"pa", "pb", "pc"};
  // The stored index is the picture shown last. With three pictures, 2 is followed by (2 + 1) % 3
  // = 0, so the turn wraps to the first.
  engine::Prefs::SetInt("LastShownMGIndex", 2);
  engine::GameObject* tile = engine::CreateImage(&exitPrompt().gameObject().transform(), "Tile", "",
                                                 engine::Place(engine::Anchor::Center, {0, 0}, {200, 200}));
  auto* image = tile->GetComponent<engine::Image>();
  // The tile is inactive while the controller is added, so the controller is not enabled before
  // OtherGameImage is set. Each later SetActive(true) then picks a picture.
  tile->SetActive(false);
  auto* controller = tile->AddComponent<OtherGameController>();
  controller->OtherGameImage = image;
  tile->SetActive(true);
  EXPECT_EQ(controller->OtherGameIndex, 0);
  EXPECT_EQ(image->sprite, "pa");
  EXPECT_EQ(engine::Prefs::GetInt("LastShownMGIndex"), 0);
  EXPECT_FLOAT_EQ(tile->transform().localScale().x, 0.0f);
  Seconds(1.4f);
  EXPECT_NEAR(tile->transform().localScale().x, 1.0f, 0.01f);
  controller->MGBtnClick();
  EXPECT_EQ(engine::UrlOpener::lastOpened(), "http://s/a");
  EXPECT_FALSE(tile->activeSelf());

  engine::Prefs::SetInt("LastShownMGIndex", 1);
  engine::UrlOpener::Reset();
  tile->SetActive(true);
  EXPECT_EQ(controller->OtherGameIndex, 2);
  controller->MGBtnClick();
  EXPECT_EQ(engine::UrlOpener::lastOpened(), "") << "only http and https store links are opened";

  // Index 0 was shown last, so picture 1 is next and its slot is empty. The tile hides itself
  // instead of skipping ahead to picture 2.
  manager().MgImgList = {"pa", "", "pc"};
  engine::Prefs::SetInt("LastShownMGIndex", 0);
  tile->SetActive(true);
  EXPECT_FALSE(tile->activeSelf()) << "picture 1 has not arrived";
  // With no pictures there is no next index to work out, and the tile hides itself again.
  manager().MgImgList.clear();
  tile->SetActive(true);
  EXPECT_FALSE(tile->activeSelf());
}

}  // namespace
