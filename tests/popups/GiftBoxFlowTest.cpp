// A level-complete report on a level listed for the gift box opens it; the
// player watches the rewarded video to the end on the simulated network, the
// coins pop-up doubles the gift with a second video, and the wallet holds the
// sum. Everything but the race itself is the game's own: the launch scene's
// ad objects and pop-ups, the simulated network with its ad overlay.
#include <gtest/gtest.h>

#include "PopUpsFixture.h"
#include "popups/CoinsAddedPopUp.h"

namespace popups_test {

class GiftBoxFlow : public PopUpsFixture {
 protected:
  void SetUp() override {
    PopUpsFixture::SetUp();
    engine::ServiceSettings::Set("ads_network", "on");
    LaunchPopUps(/*fakeAds=*/false);
    StartAds();
  }
  // Waits for the rewarded video to run to its end, then closes it.
  void WatchToTheEnd() {
    ASSERT_TRUE(Until([] { return overlay().showing(); }, 3)) << "no rewarded video came";
    ASSERT_TRUE(Until([] { return overlay().secondsLeft() <= 0; }, 5));
    overlay().Close();
    Frames(2);
  }
};

TEST_F(GiftBoxFlow, TheGiftBoxVideoAndTheDoublingVideoPayTheSum) {
  configs().GiftBoxPopDesign = 1;
  configs().CoinsAddedPopDesign = 1;
  configs().GiftPopInLevels = {1};
  configs().GiftBoxCoinsList = {500};
  S_PreferenceHandler::Coins(120);
  const float timeScale = engine::Time::timeScale();

  // The result sequence's reports, as the level-complete page makes them.
  manager().RunActions(AdManager::Actiontype::Lvl_Win, 1);
  if (overlay().showing()) {  // the Lvl_Win interstitial
    ASSERT_TRUE(Until([] { return overlay().secondsLeft() <= 0; }, 5));
    overlay().Close();
  }
  manager().RunActions(AdManager::PageType::LCPage, 1);
  ASSERT_TRUE(GiftBoxPopUp::instance->IsShown());
  Seconds(0.5f);
  GiftBoxPopUp::instance->ContinueBtnClick();
  WatchToTheEnd();
  EXPECT_FALSE(GiftBoxPopUp::instance->IsShown());
  CoinsAddedPopUp& coins = *CoinsAddedPopUp::instance;
  ASSERT_TRUE(coins.IsShown());
  EXPECT_EQ(coins.RewardDesc->text, "500");
  EXPECT_EQ(S_PreferenceHandler::Coins(), 120) << "the box is claimed on the coins pop-up";

  Seconds(1);  // the doubling button has grown in
  coins.Claim2XBtnClick();
  WatchToTheEnd();
  EXPECT_EQ(S_PreferenceHandler::Coins(), 120 + 1000);
  EXPECT_EQ(Toast(), "1000 coins added successfully");
  Seconds(0.6f);
  EXPECT_FALSE(coins.IsShown());
  EXPECT_EQ(engine::Time::timeScale(), timeScale);
}

TEST_F(GiftBoxFlow, AVideoSkippedBeforeItsEndPaysNothing) {
  configs().GiftBoxCoinsList = {500};
  S_PreferenceHandler::Coins(0);
  GiftBoxPopUp::instance->Open();
  GiftBoxPopUp::instance->ContinueBtnClick();
  ASSERT_TRUE(Until([] { return overlay().showing(); }, 3));
  overlay().Close();  // skipped
  Frames(2);
  EXPECT_TRUE(GiftBoxPopUp::instance->IsShown()) << "the offer stays";
  EXPECT_FALSE(CoinsAddedPopUp::instance->IsShown());
  EXPECT_EQ(S_PreferenceHandler::Coins(), 0);
}

}  // namespace popups_test
