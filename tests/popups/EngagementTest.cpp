// Rating, sharing, social follows, reminders, the update prompt and toasts.
#include <gtest/gtest.h>

#include <filesystem>

#include "PopUpsFixture.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/UiFactory.h"
#include "popups/RateBtnHandler.h"
#include "popups/RatePage.h"
#include "popups/SharePage.h"
#include "popups/SocialBtnsController.h"
#include "popups/ToastHandler.h"
#include "popups/UpdatePopHandler.h"

namespace popups_test {

class Engagement : public PopUpsFixture {
 protected:
  void SetUp() override {
    PopUpsFixture::SetUp();
    LaunchPopUps();
  }
  // Looks at the object's own switch and not at its parents, so the answer does not depend on
  // whether the page around it is visible. An empty reference counts as off.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(Engagement, AStarTapLightsTheStarsBelowItAndPicksTheButton) {
  RatePage& rate = *RatePage::instance;
  rate.Open();
  rate.StarClick(5);
  EXPECT_TRUE(On(rate.RateBtn));
  EXPECT_FALSE(On(rate.ThankYouBtn));
  // The button follows the latest tap, while the lit stars only grow: after 5 and then 2 all five
  // are still lit.
  rate.StarClick(2);
  EXPECT_FALSE(On(rate.RateBtn));
  EXPECT_TRUE(On(rate.ThankYouBtn)) << "the thank-you button replaces the rate button";
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(On(rate.FillStars[static_cast<size_t>(i)])) << "a lower tap turns nothing off";
  // Only opening the page again clears the stars, so a new visit starts from none.
  rate.Open();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(On(rate.FillStars[static_cast<size_t>(i)]));
}

TEST_F(Engagement, RatingEndsOnceWithOrWithoutTheStore) {
  struct Case {
    int stars;
    bool store;
  };
  // The store flag decides which button the test presses. Both ways must mark the game as rated,
  // report success once and close the page; only the rate button may open an address.
  for (const Case c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.stars);
    // The rated mark and the last opened address are static, so both are reset, or the second
    // round could pass on what the first left behind.
    engine::Prefs::SetString("IsRated", "false");
    engine::UrlOpener::Reset();
    int raised = 0;
    RatePage::RateSuccessCallBack.Add(nullptr, "count", [&raised] { ++raised; });
    RatePage& rate = *RatePage::instance;
    rate.Open();
    rate.StarClick(c.stars);
    if (c.store) rate.RateClick();
    else rate.ThankYouClick();
    // The callback list is static and the lambda refers to the local counter, so it must be
    // removed before the counter goes out of scope.
    RatePage::RateSuccessCallBack.Remove(nullptr, "count");
    EXPECT_EQ(engine::Prefs::GetString("IsRated"), "true");
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(rate.IsShown());
    // The opener records the address as the game passed it, before it is turned into a web page
    // for the desktop.
    EXPECT_EQ(engine::UrlOpener::lastOpened(), c.store ? "market://details?id=com.coasterrush.game" : "");
  }
}

TEST_F(Engagement, TheRateButtonGreysOutOnceRated) {
  GameObject* canvas = engine::CreateCanvas(engine::Engine::Get().scenes().GetActiveScene(), "Menu");
  GameObject* b = engine::CreateButton(&canvas->transform(), "Rate", engine::Place(engine::Anchor::Center, {0, 0}, {100, 100}));
  b->AddComponent<RateBtnHandler>();
  Frames(1);
  EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable);
  b->GetComponent<RateBtnHandler>()->RateClicked();
  ASSERT_TRUE(RatePage::instance->IsShown());
  RatePage::instance->StarClick(1);
  RatePage::instance->ThankYouClick();
  // No frame runs between the rating and this check, so the button has to grey out within the call
  // to ThankYouClick.
  EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable);
}

TEST_F(Engagement, SharingPutsTheStoreLinkOnTheClipboardAndSaysSo) {
  // The last shared title and text are static; clearing them makes sure the checks below see this
  // test's own share.
  engine::ShareSheet::Reset();
  configs().SharePopDesign = 0;
  SharePage& share = *SharePage::instance;
  share.Open();
  EXPECT_FALSE(share.IsShown()) << "only with SharePopDesign 1";
  configs().SharePopDesign = 1;
  share.Open();
  ASSERT_TRUE(share.IsShown());
  share.ShareClick();
  EXPECT_FALSE(share.IsShown());
  EXPECT_EQ(engine::Prefs::GetString("IsFBShared"), "true");
  EXPECT_EQ(engine::ShareSheet::lastTitle(), "Coaster Rush");
  // The shared text is the message, a line break and the web link, not the market address that the
  // rate button opens.
  EXPECT_EQ(engine::ShareSheet::lastText(),
            "All New Exciting Game\nhttps://play.google.com/store/apps/details?id=com.coasterrush.game");
  EXPECT_EQ(Toast(), "Link copied to the clipboard");
}

TEST_F(Engagement, TheFollowPanelWalksThePlatformsNotYetFollowed) {
  SocialBtnsController& social = *SocialBtnsController::instance;
  struct Case {
    const char* name;
    int stored;
    std::vector<int> used;
    int shown;
    int storedAfter;
  };
  // The stored number is where the search starts, and afterwards it is the shown platform plus
  // one. From 2 with 2 used it shows 3 and stores 4; a stored 4 then starts again at 0. From 1
  // with 1 to 3 used the search passes the end, shows 0 and stores 1. With all four used it gives
  // -1 and leaves the number alone.
  const Case cases[] = {{"from Twitter, Twitter used", 2, {2}, 3, 4},
                        {"4 reads as Facebook", 4, {2}, 0, 1},
                        {"out of range reads as Facebook", -3, {}, 0, 1},
                        {"skips to the end and wraps", 1, {1, 2, 3}, 0, 1},
                        {"all four used", 1, {0, 1, 2, 3}, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four marks are written in every round, so a platform used in one case does not count as
    // used in the next.
    for (int p = 0; p < 4; ++p) engine::Prefs::SetString(SocialBtnsController::kUsedKeys[static_cast<size_t>(p)], "false");
    for (int p : c.used) engine::Prefs::SetString(SocialBtnsController::kUsedKeys[static_cast<size_t>(p)], "true");
    engine::Prefs::SetInt(SocialBtnsController::kRotationKey, c.stored);
    social.Open();
    EXPECT_EQ(social.shownPlatform(), c.shown);
    EXPECT_EQ(engine::Prefs::GetInt(SocialBtnsController::kRotationKey), c.storedAfter);
  }
  social.Close();
}

TEST_F(Engagement, AFollowPaysTwoSecondsLaterAndShowsTheNextPlatform) {
  engine::ServiceSettings::Set("facebook_url", "https://www.facebook.com/coasterrush");
  // Starting the rotation at 0 makes Facebook the platform on show, which the click below relies
  // on.
  engine::Prefs::SetInt(SocialBtnsController::kRotationKey, 0);
  SocialBtnsController& social = *SocialBtnsController::instance;
  social.FBRewardCoins = 75;
  S_PreferenceHandler::Coins(0);
  social.Open();
  ASSERT_EQ(social.shownPlatform(), 0);
  social.FacebookBtnClick();
  EXPECT_EQ(engine::Prefs::GetString("FacebookUsed"), "true");
  EXPECT_EQ(engine::UrlOpener::lastOpened(), "https://www.facebook.com/coasterrush");
  EXPECT_EQ(social.shownPlatform(), 1) << "YouTube at once";
  // The used mark, the link and the next platform come within the click; only the coins wait. 1.9
  // s and then 2.1 s after it enclose the two-second delay.
  Seconds(1.9f);
  EXPECT_EQ(Coins(), 0);
  Seconds(0.2f);
  EXPECT_EQ(Coins(), 75);
}

TEST_F(Engagement, RemindersGoOneADayAsFarAsTextsAndDelaysReach) {
  struct Case {
    int texts;
    int first;
    int scheduled;
  };
  // Reminders run from the first index up to the number of texts, but no further than 14. Ten
  // texts from 0 give 10, twenty give 14, and ten from index 8 leave only texts 8 and 9.
  for (const Case c : {Case{10, 0, 10}, Case{20, 0, 14}, Case{10, 8, 2}}) {
    SCOPED_TRACE(c.texts);
    engine::Prefs::SetInt("Notificationtimerindex", c.first);
    GameObject* go = engine::Engine::Get().scenes().GetActiveScene().CreateObject("Reminders");
    // The handler schedules when its object becomes active, so the object stays off until the
    // texts are filled in. Added to an active object, it would start with an empty list.
    go->SetActive(false);
    auto* handler = go->AddComponent<NotificationHandler>();
    for (int i = 0; i < c.texts; ++i) handler->Allnotificaiontexts.push_back("text " + std::to_string(i));
    go->SetActive(true);
    const auto pending = engine::Notifications::Pending();
    // The test does not clear the schedule between cases, so finding 14 after 10, and 2 after 14,
    // also shows that reminders do not pile up.
    ASSERT_EQ(static_cast<int>(pending.size()), c.scheduled);
    for (int i = 0; i < c.scheduled; ++i) {
      const auto& n = pending[static_cast<size_t>(i)];
      // The delay counts from the index and not from the place in this batch: with first at 8 the
      // first reminder is due after 9 days, or 777600 s.
      EXPECT_EQ(n.due - clockNow.ToUnixSeconds(), 24LL * 3600 * (c.first + i + 1));
      EXPECT_EQ(n.message, " text " + std::to_string(c.first + i));
      EXPECT_EQ(n.title, "Coaster Rush");
    }
    engine::Engine::Get().scenes().GetActiveScene().Destroy(go);
    Frames(1);
  }
}

TEST_F(Engagement, StopnotificationRestartsTheReminders) {
  // Index 5 lies past the two texts and would leave nothing to schedule. The stop flag sets it
  // back to 0, so both texts are scheduled again.
  engine::Prefs::SetInt("Notificationtimerindex", 5);
  engine::Prefs::SetInt("Stopnotification", 1);
  GameObject* go = engine::Engine::Get().scenes().GetActiveScene().CreateObject("Reminders");
  go->SetActive(false);
  go->AddComponent<NotificationHandler>()->Allnotificaiontexts = {"a", "b"};
  go->SetActive(true);
  EXPECT_EQ(engine::Prefs::GetInt("Notificationtimerindex"), 0);
  EXPECT_EQ(engine::Notifications::Pending().size(), 2u);
}

TEST_F(Engagement, AReminderDueWhileClosedIsShownOnceAtTheNextStart) {
  TempDir folder("coaster-reminders");
  engine::Notifications::Open(folder.path.string());
  engine::Notifications::Schedule({.id = 1, .due = clockNow.ToUnixSeconds() + 3600, .title = "Coaster Rush", .message = " one"});
  engine::Notifications::Schedule({.id = 2, .due = clockNow.ToUnixSeconds() + 7200, .title = "Coaster Rush", .message = " two"});
  // A day later the game starts again: the schedule is read back from the data folder.
  clockNow = clockNow + Hours(24);
  engine::Notifications::Open(folder.path.string());
  GameObject* go = engine::Engine::Get().scenes().GetActiveScene().CreateObject("Reminders");
  go->SetActive(false);
  go->AddComponent<NotificationHandler>()->Allnotificaiontexts = {"later"};
  go->SetActive(true);
  // Both reminders are overdue after a day, and the toast shows the later one. The gap after the
  // colon is the space that the message itself begins with.
  EXPECT_EQ(Toast(), "Coaster Rush: two");
  const auto pending = engine::Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u) << "the old ones are gone, the new one is scheduled";
  EXPECT_EQ(pending[0].message, " later");
  EXPECT_TRUE(std::filesystem::exists(folder.path / "notifications.json"));
  // Turns the schedule away from the folder while it still exists; TempDir deletes it when the
  // test ends.
  engine::Notifications::Open("");
}

TEST_F(Engagement, ASecondToastReplacesTheFirstAndRestartsItsEntrance) {
  ToastHandler& toasts = *ToastHandler::Instance;
  toasts.ShowToast("first");
  Seconds(1);
  EXPECT_EQ(toasts.Toast->transform().localScale().x, 1.0f);
  toasts.ShowToast("second");
  EXPECT_EQ(Toast(), "second");
  // Checked before any frame runs, so ShowToast itself must set the scale back to zero.
  EXPECT_EQ(toasts.Toast->transform().localScale().x, 0.0f) << "the entrance starts again";
  Seconds(0.5f);
  EXPECT_EQ(toasts.Toast->transform().localScale().x, 1.0f);
  // Brings the second toast to 3.5 s after it was shown, by which time it must be hidden.
  Seconds(3);
  EXPECT_FALSE(UiTag::Visible(*toasts.Toast)) << "and goes away by itself";
}

TEST_F(Engagement, TheUpdatePromptLinksToTheStoreAndStaysOpen) {
  UpdatePopHandler& update = *UpdatePopHandler::Instance;
  EXPECT_FALSE(update.IsShown());
  update.Open();
  // Unlike the rating page, which closes once the store is opened, the prompt stays until Close is
  // called.
  update.UpdateClick();
  EXPECT_TRUE(update.IsShown());
  EXPECT_EQ(engine::UrlOpener::lastOpened(), "market://details?id=com.coasterrush.game");
  update.Close();
  EXPECT_FALSE(update.IsShown());
}

TEST_F(Engagement, TheDesktopOpensTheStoresWebPageAndNothingElse) {
  // Only the id is carried over from the market address into the web one; an address that is
  // already https passes through unchanged.
  EXPECT_EQ(engine::UrlOpener::DesktopAddress("market://details?id=x.y"),
            "https://play.google.com/store/apps/details?id=x.y");
  EXPECT_EQ(engine::UrlOpener::DesktopAddress("https://a.example/"), "https://a.example/");
  // Three refusals for different reasons: text that begins with a dash, a scheme for local files,
  // and a web address with a space in it.
  EXPECT_FALSE(engine::UrlOpener::IsAllowed("-a https://x"));
  EXPECT_FALSE(engine::UrlOpener::IsAllowed("file:///etc/passwd"));
  EXPECT_FALSE(engine::UrlOpener::IsAllowed("https://x.example/a b"));
}

}  // namespace popups_test
