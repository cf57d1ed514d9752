// The coin and gift pop-ups: what the return-visit check opens for which
// time away, the amounts, the doubling video, the common claim step and the
// one-payment rule.
#include <gtest/gtest.h>

#include "PopUpsFixture.h"
#include "popups/CallbacksController.h"
#include "popups/CoinsAddedPopUp.h"
#include "popups/DailyGiftPage.h"
#include "popups/OfflineEarningsPage.h"

namespace popups_test {

using PageType = AdManager::PageType;

// The pop-ups launch with the default fake ads, so a doubling press has already been paid, or
// refused, when the call returns. The wallet can be checked on the next line without running
// frames.
class CoinPopUps : public PopUpsFixture {
 protected:
  void SetUp() override {
    PopUpsFixture::SetUp();
    LaunchPopUps();
  }
  static DailyGiftPage& gift() { return *DailyGiftPage::Instance; }
  static OfflineEarningsPage& offline() { return *OfflineEarningsPage::Instance; }
  void MenuReport() {
    manager().RunActions(PageType::Menu);
    Frames(1);
  }
};

// The device clock moves only when a test assigns clockNow, so the moments stamped at launch still
// equal the current time here and the time away is zero at the first menu report.
TEST_F(CoinPopUps, TheFirstLaunchStampsBothMomentsSoNothingOpens) {
  EXPECT_EQ(engine::Prefs::GetString(DateController::kOfflineKey), clockNow.ToBinaryText());
  EXPECT_EQ(engine::Prefs::GetString(DateController::kDailyGiftKey), clockNow.ToBinaryText());
  MenuReport();
  EXPECT_FALSE(gift().IsShown());
  EXPECT_FALSE(offline().IsShown());
}

TEST_F(CoinPopUps, OfflineEarningsPayWholeHoursUpToFiveSingleOrDoubled) {
  struct Case {
    const char* name;
    TimeSpan away;
    bool opens;
    int offered;
  };
  // Each whole hour is worth 200 coins. 119 minutes hold one whole hour, so 200; 72 hours are cut
  // to five, so 1000; 59 minutes hold none, and the page stays shut.
  const Case cases[] = {{"59 min", Minutes(59), false, 0},
                        {"1 h 59 min", Minutes(119), true, 200},
                        {"3 days", Hours(72), true, 1000}};
  for (const Case& c : cases) {
    for (bool doubled : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (doubled ? " doubled" : " single"));
      S_PreferenceHandler::Coins(0);
      // A gift stamped an hour ago is not due, so it cannot take the menu report away from the
      // offline page.
      SavedAgo(DateController::kDailyGiftKey, Hours(1));
      SavedAgo(DateController::kOfflineKey, c.away);
      MenuReport();
      ASSERT_EQ(offline().IsShown(), c.opens);
      if (!c.opens) continue;
      EXPECT_EQ(TextOf(offline().CoinsTxt), std::to_string(c.offered));
      EXPECT_EQ(engine::Prefs::GetString(DateController::kOfflineKey), clockNow.ToBinaryText())
          << "the offline period restarts when the pop-up shows";
      if (doubled) offline().Claim_DoubleClick();
      else offline().ClaimBtnClick();
      EXPECT_EQ(Coins(), doubled ? 2 * c.offered : c.offered);
      // The wait also leaves the page closed before the next round reports the menu again.
      Seconds(1.6f);
      EXPECT_FALSE(offline().IsShown()) << "closes 1.5 s after the claim";
    }
  }
}

// The two reports stand on either side of the limit. One tick below 24 h the gift stays shut and
// the offline page opens; at exactly 24 h the gift opens and uses up the report, although 72 hours
// of offline time are due as well.
TEST_F(CoinPopUps, TheDailyGiftOpensAtExactlyADayAndTheOfflineEarningsWaitTheirTurn) {
  SavedAgo(DateController::kOfflineKey, Hours(72));
  SavedAgo(DateController::kDailyGiftKey, Hours(24) - TimeSpan(1));
  MenuReport();
  EXPECT_FALSE(gift().IsShown()) << "a tick short of 24 h";
  EXPECT_TRUE(offline().IsShown());
  offline().ClaimBtnClick();
  // Outlasts the 1.5 s delayed close, so the check at the end that the offline page is hidden does
  // not see the page left over from the first report.
  Seconds(2);

  // Showing the offline page has set its moment to the present, so the 72 hours must be saved
  // again.
  SavedAgo(DateController::kOfflineKey, Hours(72));
  SavedAgo(DateController::kDailyGiftKey, Hours(24));
  MenuReport();
  EXPECT_TRUE(gift().IsShown());
  EXPECT_FALSE(offline().IsShown()) << "not on the same report";
  EXPECT_EQ(TextOf(gift().RewardValueTxt), "1000");
}

TEST_F(CoinPopUps, ADismissedDailyGiftIsGoneForADay) {
  S_PreferenceHandler::Coins(0);
  SavedAgo(DateController::kDailyGiftKey, Hours(30));
  MenuReport();
  ASSERT_TRUE(gift().IsShown());
  gift().Close();
  EXPECT_FALSE(gift().IsShown());
  EXPECT_EQ(Coins(), 0) << "the dismissed gift's coins are lost";
  // The day counts from the showing of the gift, not from the moment saved 30 hours back. 23.9 h
  // are 86040 s and still too short; the further 0.1 h adds 360 s and makes exactly 86400 s.
  clockNow = clockNow + Hours(23.9);
  MenuReport();
  EXPECT_FALSE(gift().IsShown());
  clockNow = clockNow + Hours(0.1);
  MenuReport();
  EXPECT_TRUE(gift().IsShown());
}

TEST_F(CoinPopUps, AClockMovedBackOrAnUnreadableMomentOpensNothing) {
  struct Case {
    const char* name;
    std::string saved;
  };
  // The first moment lies 48 hours ahead, so the time away is negative. The last is larger than a
  // signed 64-bit number can hold (about 9.2e18), so reading it has to fail and not wrap round to
  // some valid time.
  const Case cases[] = {{"clock moved back", (clockNow + Hours(48)).ToBinaryText()},
                        {"not a number", "yesterday"},
                        {"empty", ""},
                        {"past 64 bits", "99999999999999999999999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::SetString(DateController::kDailyGiftKey, c.saved);
    engine::Prefs::SetString(DateController::kOfflineKey, c.saved);
    MenuReport();
    EXPECT_FALSE(gift().IsShown());
    EXPECT_FALSE(offline().IsShown());
  }
}

TEST_F(CoinPopUps, TheClaimStepAddsTheBonusAndSaysSoInAToast) {
  // The bonus is added once, after the doubling: 1000 + 50 is 1050, and 2 x 1000 + 50 is 2050, not
  // 2 x 1050.
  manager().RewardToWatchAnotherVideo = 50;
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled" : "single");
    S_PreferenceHandler::Coins(0);
    gift().Open();
    if (doubled) gift().ClaimVideoBtnClick();
    else gift().ClaimBtnClick();
    const int expected = doubled ? 2050 : 1050;
    EXPECT_EQ(Coins(), expected);
    EXPECT_EQ(Toast(), std::to_string(expected) + " coins added successfully");
    // Lets the delayed close of this round finish before the next round opens the same page.
    Seconds(2);
  }
}

TEST_F(CoinPopUps, AClaimPaysOnceEvenWhenPressedAgainDuringTheDelayedClose) {
  S_PreferenceHandler::Coins(0);
  gift().Open();
  gift().ClaimBtnClick();
  // The page stays visible until its delayed close, so its buttons can still be pressed. If all
  // four presses paid, the wallet would hold 1000 + 1000 + 2000 + 1000 = 5000.
  gift().ClaimBtnClick();
  gift().ClaimVideoBtnClick();
  Seconds(1);
  ASSERT_TRUE(gift().IsShown()) << "still closing";
  gift().ClaimBtnClick();
  EXPECT_EQ(Coins(), 1000);

  S_PreferenceHandler::Coins(0);
  // Three hours are worth 600, doubled 1200. The single claim that follows would make it 1800 if
  // the payment were not limited to one across both buttons.
  offline().Open(3);
  offline().Claim_DoubleClick();
  offline().ClaimBtnClick();
  EXPECT_EQ(Coins(), 1200);
}

TEST_F(CoinPopUps, AVideoClosedEarlyPaysNothingAndTheSingleClaimStaysOffered) {
  InstantRewards::pays = false;
  S_PreferenceHandler::Coins(0);
  gift().Open();
  gift().ClaimVideoBtnClick();
  EXPECT_EQ(InstantRewards::asked, 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(gift().IsShown());
  // A video that did not pay must not use up the one payment, or this claim would add nothing.
  gift().ClaimBtnClick();
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(CoinPopUps, ThePopUpsLeaveTheTimeScaleAsTheyFoundIt) {
  // At scale 0 scaled time stands still, so a close that waited on it would never come.
  engine::Time::SetTimeScale(0);
  gift().Open();
  gift().ClaimBtnClick();
  Seconds(2);
  EXPECT_FALSE(gift().IsShown()) << "the delayed close runs on unscaled time";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The scale is static engine state and would carry over. The checks above do not stop the test
  // when they fail, so this line is still reached.
  engine::Time::SetTimeScale(1);
}

TEST_F(CoinPopUps, TheGiftBoxHoldsOneOfItsAmountsAnnouncedOrSilent) {
  // With a single amount in the list the result is certain, whichever entry is drawn.
  configs().GiftBoxCoinsList = {300};
  GiftBoxPopUp& box = *GiftBoxPopUp::instance;
  CoinsAddedPopUp& coins = *CoinsAddedPopUp::instance;

  // Announced: the coins pop-up offers it, doubled here.
  configs().CoinsAddedPopDesign = 1;
  S_PreferenceHandler::Coins(0);
  box.Open();
  // Continue asks for the rewarded video. The fake pays inside the call, so the box has closed and
  // handed over to the coins pop-up by the next line.
  box.ContinueBtnClick();
  EXPECT_FALSE(box.IsShown());
  ASSERT_TRUE(coins.IsShown());
  EXPECT_EQ(TextOf(coins.RewardDesc), "300");
  EXPECT_EQ(TextOf(coins.Desc), "Claim your gift.");
  EXPECT_EQ(Coins(), 0) << "nothing before the claim";
  coins.Claim2XBtnClick();
  EXPECT_EQ(Coins(), 600);
  Seconds(0.6f);
  EXPECT_FALSE(coins.IsShown());

  // Silent: credited at once, no pop-up, no toast.
  configs().CoinsAddedPopDesign = 0;
  S_PreferenceHandler::Coins(0);
  box.Open();
  box.ContinueBtnClick();
  EXPECT_FALSE(coins.IsShown());
  EXPECT_EQ(Coins(), 300);

  // No thanks gives nothing; an empty list gives nothing and reads past nothing.
  S_PreferenceHandler::Coins(0);
  box.Open();
  box.NoThanksBtnClick();
  configs().GiftBoxCoinsList.clear();
  box.Open();
  box.ContinueBtnClick();
  // The wallet was set to 0 only once for both halves, so a payment from the refusal or from the
  // empty list would show here.
  EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinPopUps, TheThankYouLineFollowsTheReason) {
  CoinsAddedPopUp& coins = *CoinsAddedPopUp::instance;
  struct Case {
    RewardDescType type;
    std::string line;
  };
  coins.Desc->text = "before";
  // The order of the cases matters. WelcomeGift leaves the line untouched and so shows what
  // WatchVideo wrote just before, while Notification has to clear the line that Gift filled.
  const Case cases[] = {{RewardDescType::WatchVideo, "Thank you for Watching!"},
                        {RewardDescType::WelcomeGift, "Thank you for Watching!"},  // kept
                        {RewardDescType::Sharing, "Thank you for Sharing!"},
                        {RewardDescType::Rating, "Thank you for Rating!"},
                        {RewardDescType::Gift, "Claim your gift."},
                        {RewardDescType::Notification, ""},
                        {RewardDescType::Other, ""}};
  for (const Case& c : cases) {
    coins.Open(10, c.type);
    EXPECT_EQ(coins.Desc->text, c.line) << static_cast<int>(c.type);
  }
  coins.Close();
}

TEST_F(CoinPopUps, TheCoinsPopUpShowsTheDoublingButtonFirst) {
  CoinsAddedPopUp& coins = *CoinsAddedPopUp::instance;
  coins.Open(100, RewardDescType::WatchVideo);
  Seconds(1.2f);
  EXPECT_TRUE(UiTag::FindButton("CoinsAddedPopUp", "Claim2XBtnClick", -1, ""));
  EXPECT_FALSE(UiTag::FindButton("CoinsAddedPopUp", "ClaimBtnClick", -1, "")) << "the plain claim grows in after 2.5 s";
  // 1.2 s and 2 s put the next check 3.2 s after opening, past the 2.5 s at which the plain claim
  // appears.
  Seconds(2);
  EXPECT_TRUE(UiTag::FindButton("CoinsAddedPopUp", "ClaimBtnClick", -1, ""));
}

TEST_F(CoinPopUps, TheBridgeCreditsOnlyRewards) {
  CallbacksController& bridge = *CallbacksController::instance;
  S_PreferenceHandler::Coins(5);
  bridge.AddCoins(10, RewardDescType::Sharing, RewardType::Coins);
  // A negative amount is ignored and not subtracted: 5 + 10 stays 15.
  bridge.AddCoins(-50);
  EXPECT_EQ(Coins(), 15);
  // 2147483000 + 1000 is 353 above the largest int, and signed overflow is undefined in C++, so
  // the sum has to stop at the limit.
  S_PreferenceHandler::Coins(2147483000);
  bridge.AddCoins(1000);
  EXPECT_EQ(Coins(), 2147483647) << "a full wallet stays full";
}

}  // namespace popups_test
