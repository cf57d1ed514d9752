// The hub: its upgrade panel by coins and speed level, the coin and video
// purchases, what it writes when it starts, and saved values out of range.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPath.h"
#include "race/GameManager.h"

namespace menu_test {
namespace {

using HubTest = MenuFixture;

// Checks the hub alone, over a HUD without a race controller: which buttons and bars its panel
// offers, what purchases and videos change, and how it treats odd saved values. Tests write the
// saved settings first and then call OpenHub, which loads a new hub that builds its panel from
// them. Each PanelCase row pairs such a state with the expected buttons; rows are filled by
// position, so the field order matters.
struct PanelCase {
  const char* name;
  int coins, speedLevel;
  bool speedCoin, speedWatch, speedCoinInteractable, boosterCoin, shieldCoin;
};

TEST_F(HubTest, PanelOffersCoinOrWatchButtonsByCoinsAndSpeedLevel) {
  // The rows sit on the edges. From 99 to 100 coins booster and shield switch from video to coins,
  // while speed at level 2 still offers the video. At level 4 the speed coin button shows even
  // with no coins, but disabled.
  const PanelCase cases[] = {
      {"fresh profile", 0, 0, false, true, true, false, false},
      {"99 coins", 99, 2, false, true, true, false, false},
      {"100 coins", 100, 2, false, true, true, true, true},
      {"250 coins", 250, 3, true, false, true, true, true},
      {"top speed level, no coins", 0, 4, true, false, false, false, false},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Coins(c.coins);
    Prefs::set_Upgrade_Speed_Level(0, c.speedLevel);
    OpenHub();
    EXPECT_EQ(FieldVisible("S_Mainmenu.SpeedUpgradeBtn"), c.speedCoin);
    EXPECT_EQ(FieldVisible("S_Mainmenu.SpeedUpgradeWatchBtn"), c.speedWatch);
    // Interactable is read from the button itself because it is also expected to be true in rows
    // where the coin button is hidden. It turns false only in the level 4 row.
    EXPECT_EQ(hub().UpgradeBtn->interactable, c.speedCoinInteractable);
    EXPECT_EQ(FieldVisible("S_Mainmenu.BoosterUpgradeBtn"), c.boosterCoin);
    // Booster and shield show exactly one of their two buttons, so the watch button is checked as
    // the opposite of the coin button.
    EXPECT_EQ(FieldVisible("S_Mainmenu.BoosterUpgradeWatchBtn"), !c.boosterCoin);
    EXPECT_EQ(FieldVisible("S_Mainmenu.ShieldUpgradeBtn"), c.shieldCoin);
    EXPECT_EQ(FieldVisible("S_Mainmenu.ShieldUpgradeWatchBtn"), !c.shieldCoin);
    for (int bar = 0; bar < 5; ++bar) {
      EXPECT_EQ(FieldVisible("S_Mainmenu.m_UpgradeBars[" + std::to_string(bar) + "]"), c.speedLevel >= bar) << bar;
    }
  }
}

TEST_F(HubTest, TheLastCoinSpeedLevelLeavesNoCoinsFiveBarsAndADisabledButton) {
  Prefs::Coins(250);
  Prefs::set_Upgrade_Speed_Level(0, 3);
  OpenHub();
  Tap("@S_Mainmenu.UpgradeBtnClick");
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(0), 4);
  EXPECT_EQ(Prefs::Coins(), 0);
  EXPECT_EQ(hub().t_Coins->text, "0");
  for (int bar = 0; bar < 5; ++bar) EXPECT_TRUE(FieldVisible("S_Mainmenu.m_UpgradeBars[" + std::to_string(bar) + "]"));
  // At the top level the coin button stays in place but takes no taps, and the video button is not
  // offered instead.
  EXPECT_TRUE(FieldVisible("S_Mainmenu.UpgradeBtn"));
  EXPECT_FALSE(hub().UpgradeBtn->interactable);
  EXPECT_FALSE(CanTap("@S_Mainmenu.UpgradeBtnClick"));
  EXPECT_FALSE(CanTap("@S_Mainmenu.UpgradeSpeedWatchClick"));
}

TEST_F(HubTest, ABoosterForTheLastHundredCoinsTurnsBoosterAndShieldToVideos) {
  Prefs::Coins(100);
  OpenHub();
  // The starting stock is not set by this test, so the result is compared with the count read
  // here.
  const int boosters = Prefs::Booster();
  Tap("@S_Mainmenu.BoosterUpgradeClick");
  EXPECT_EQ(Prefs::Booster(), boosters + 1);
  EXPECT_EQ(Prefs::Coins(), 0);
  EXPECT_EQ(hub().t_BoosterCount->text, std::to_string(boosters + 1));
  EXPECT_TRUE(FieldVisible("S_Mainmenu.BoosterUpgradeWatchBtn"));
  // Only a booster was bought, yet the shield's button must change too, because both depend on the
  // same wallet.
  EXPECT_TRUE(FieldVisible("S_Mainmenu.ShieldUpgradeWatchBtn"));
  EXPECT_FALSE(FieldVisible("S_Mainmenu.BoosterUpgradeBtn"));
  EXPECT_FALSE(FieldVisible("S_Mainmenu.ShieldUpgradeBtn"));
}

TEST_F(HubTest, VideosGrantTheirRewardOnlyWhenTheNetworkReportsIt) {
  for (bool rewards : {true, false}) {
    SCOPED_TRACE(rewards ? "video watched" : "no video");
    // The second pass would inherit the rewards of the first, so everything is written anew. With
    // no coins and speed level 1, all three video buttons are on offer.
    Prefs::Coins(0);
    Prefs::Booster(1);
    Prefs::Shield(1);
    Prefs::set_Upgrade_Speed_Level(0, 1);
    TestAds::rewards = rewards;
    TestAds::asked = 0;
    OpenHub();
    Tap("@S_Mainmenu.UpgradeSpeedWatchClick");
    Tap("@S_Mainmenu.BoosterUpgradeWatchClick");
    Tap("@S_Mainmenu.ShieldUpgradeWatchClick");
    // Requests are counted whether or not a reward follows, which shows that the pass without
    // rewards did reach the ad facade.
    EXPECT_EQ(TestAds::asked, 3);
    const int more = rewards ? 1 : 0;
    EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(0), 1 + more);
    EXPECT_EQ(Prefs::Booster(), 1 + more);
    EXPECT_EQ(Prefs::Shield(), 1 + more);
    EXPECT_EQ(Prefs::Coins(), 0);
    // Bar 2 needs level 2, so it lights only if the reward raised the level from 1.
    EXPECT_EQ(FieldVisible("S_Mainmenu.m_UpgradeBars[2]"), rewards);
  }
}

TEST_F(HubTest, StartingMarksCoasterZeroOwnedAndTheTourDone) {
  // Both values start out different from the expected ones, so the checks pass only if opening the
  // hub writes them.
  Prefs::set_Upgrade_Status(0, 0);
  Prefs::HelpState(3);
  OpenHub();
  EXPECT_EQ(Prefs::get_Upgrade_Status(0), 1);
  EXPECT_EQ(Prefs::HelpState(), 12);
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Menu);
}

TEST_F(HubTest, StartHandsTheRaceToTheHudAndHidesTheHub) {
  OpenHub();
  EXPECT_TRUE(S_Mainmenu::IsUp());
  EXPECT_TRUE(FieldVisible("S_Mainmenu.t_Coins"));
  // Both objects are found while hidden and their pointers kept, so the checks after the tap look
  // at the same objects.
  engine::GameObject* hudStart = engine::FindUiPath("HUD/Btn_Start");
  engine::GameObject* hudBar = engine::FindUiPath("HUD/TopBar");
  ASSERT_TRUE(hudStart && hudBar);
  EXPECT_FALSE(hudStart->activeInHierarchy());
  EXPECT_FALSE(hudBar->activeInHierarchy());
  Tap("@S_Mainmenu.StartBtnClick");
  EXPECT_FALSE(S_Mainmenu::IsUp());
  EXPECT_TRUE(hudBar->activeInHierarchy()) << "the race's own counters come back";
  EXPECT_FALSE(hudStart->activeInHierarchy());
  EXPECT_EQ(GameManager::State(), e_GameState::Init) << "no race controller in this scene";
  EXPECT_FALSE(CanTap("@S_Mainmenu.StartBtnClick"));
}

TEST_F(HubTest, SavedValuesOutOfRangeAreClampedNotIndexedPast) {
  Prefs::SelectedUprade(12);
  // The level is stored for coaster 9 because the selection of 12 is brought down to 9, and that
  // coaster's level is the one the hub reads.
  Prefs::set_Upgrade_Speed_Level(9, 9);
  Prefs::SelectedTheme(-3);
  Prefs::Coins(-40);
  OpenHub();
  EXPECT_EQ(S_Mainmenu::SelectedCoaster(), 9);
  EXPECT_EQ(hub().CoasterImg->sprite, hub().CoasterSprite(9));
  EXPECT_EQ(hub().SpeedLevel, 4);
  EXPECT_EQ(hub().t_Coins->text, "0");
  EXPECT_FALSE(hub().UpgradeBtn->interactable);
  // A purchase with a negative balance changes nothing.
  hub().BoosterUpgradeClick();
  hub().UpgradeSpeedClick();
  // Clamping affects only what the hub shows: the saved balance stays at -40 and the saved level
  // at 9.
  EXPECT_EQ(Prefs::Coins(), -40);
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(9), 9);
}

TEST_F(HubTest, ALateSpeedRewardAtTheTopLevelChangesNothing) {
  Prefs::set_Upgrade_Speed_Level(0, 4);
  OpenHub();
  // The reward is called directly because no video button can be tapped at level 4. The level must
  // not go on to 5.
  hub()._UpgradeSpeedWatchClick();
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(0), 4);
}

TEST_F(HubTest, WalletChangesOfOtherPagesReachTheHubsTexts) {
  OpenHub();
  Prefs::Coins(1234);
  Prefs::Gems(56);
  // The values were written straight to the saved settings; this action is what tells the hub to
  // read them again.
  hub().m_Coins_Gems_Action.Invoke();
  EXPECT_EQ(hub().t_Coins->text, "1234");
  EXPECT_EQ(hub().t_Gems->text, "56");
}

}  // namespace
}  // namespace menu_test
