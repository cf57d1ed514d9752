// The upgrade and theme pages as the player reaches them from the hub, and
// the hub's panel and picture after what they change.
#include "MenuPagesFixture.h"

namespace menu_test {
namespace {

// Plays whole routes through the menu with taps on tagged buttons, in a scene where the hub lies
// over a waiting race. A test stores its upgrade state first, then OpenHub writes the coins, loads
// the scene and waits for the panels. Checks read both the saved values and what the hub displays,
// so a page that changes one without the other fails.
class HubRoutesTest : public MenuPagesFixture {
 protected:
  void OpenHub(int coins) {
    Prefs::Coins(coins);
    OpenMenu();
    Seconds(0.6f);
  }
  // Level n lights bars 0 to n, so the count is the speed level plus one: level 3 gives 4, and
  // level 0 would still give 1.
  int BarsShown() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += TaggedVisible("S_Mainmenu", "m_UpgradeBars", i) ? 1 : 0;
    return n;
  }
};

TEST_F(HubRoutesTest, TwoHundredFiftyCoinsAtSpeedLevelThreeBuyTheLastLevelOnTheHubPanel) {
  Prefs::set_Upgrade_Speed_Level(0, 3);
  OpenHub(250);
  EXPECT_EQ(BarsShown(), 4);
  TapTagged("S_Mainmenu", "UpgradeBtnClick");
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(0), 4);
  EXPECT_EQ(Prefs::Coins(), 0);
  EXPECT_EQ(BarsShown(), 5);
  EXPECT_FALSE(hub().UpgradeBtn->interactable);
  // This is the same lookup TapTagged makes, so null means a player's tap would find no target.
  EXPECT_EQ(UiTag::FindButton("S_Mainmenu", "UpgradeBtnClick", -1, ""), nullptr) << "no more speed to buy";
  // The card page agrees: the coaster is at its top level.
  speedPage().Open();
  EXPECT_EQ(TextAt("SpeedUpgradePage/Main/Card/Bar/Cards"), "Full");
}

TEST_F(HubRoutesTest, TheHubsCoastersButtonOpensTheListAndAPurchaseReachesTheHubsWallet) {
  OpenHub(2500);
  TapTagged("S_Mainmenu", "PlayBtnClick");
  Seconds(0.6f);
  EXPECT_TRUE(Shown("UpgradePage/Main"));
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Upgrade);
  TapTagged("S_UpgradeItem", "BuyWithCoinsClick", 1);
  // Read before Continue is tapped, so the wallet text has to change at the purchase itself and
  // not on the return to the hub.
  EXPECT_EQ(hub().t_Coins->text, "0") << "the hub's wallet follows the purchase";
  Seconds(0.5f);
  TapTagged("S_UpgradeUnlockedPageHandler", "ContinueBtnClick");
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Menu);
  EXPECT_EQ(hub().CoasterImg->sprite, list().m_UpgradeSprites[1]) << "the hub shows the new coaster";
}

TEST_F(HubRoutesTest, SelectingInTheListUpdatesTheHubsPictureAndBarsAtOnce) {
  Prefs::set_Upgrade_Status(5, 1);
  Prefs::set_Upgrade_Speed_Level(5, 2);
  OpenHub(0);
  TapTagged("S_Mainmenu", "PlayBtnClick");
  Seconds(0.6f);
  // TapTagged fails unless it finds the button, so entry 5 is scrolled into view first and two
  // frames let the new position take effect.
  list().UpgradeScrollRect->SetContentPosition({0, 800});
  Frames(2);
  TapTagged("S_UpgradeItem", "UpgradeSelect", 5);
  EXPECT_EQ(hub().CoasterImg->sprite, list().m_UpgradeSprites[5]);
  EXPECT_EQ(BarsShown(), 3);
}

TEST_F(HubRoutesTest, TheListOpensAtTheSelectedCoasterSoTheNextOneCanBeBought) {
  for (const int selected : {5, 9}) {
    SCOPED_TRACE(selected);
    for (int c = 0; c <= selected; ++c) Prefs::set_Upgrade_Status(c, 1);
    Prefs::SelectedUprade(selected);
    // The balance is exactly coaster 6's price, and it is written again on the second pass because
    // the first pass spends it.
    OpenHub(Prefs::UpgradePrices[6]);
    TapTagged("S_Mainmenu", "PlayBtnClick");
    Seconds(0.6f);
    EXPECT_NE(UiTag::FindButton("S_UpgradeItem", "UpgradeSelect", selected, ""), nullptr) << "the selected entry is in view";
    // Coaster 9 is the last one, so only the pass for 5 has a next entry to buy. No scrolling
    // precedes the tap: entry 6 must already be in view.
    if (selected == 5) {
      TapTagged("S_UpgradeItem", "BuyWithCoinsClick", 6);
      EXPECT_EQ(Prefs::get_Upgrade_Status(6), 1);
    }
  }
}

TEST_F(HubRoutesTest, MultiPlayerOpensTheThemePageAndTheCardPagesRecordTheirPages) {
  OpenHub(0);
  hub().MultiPlayerClick();
  Seconds(0.6f);
  EXPECT_TRUE(Shown("ThemePage/Main"));
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::ThemeSelection);
  TapTagged("S_ThemeSelectionPageHandler", "BackBtnClick");
  Seconds(0.5f);
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Menu);
  TapTagged("S_Mainmenu", "PlayBtnClick");
  Seconds(0.6f);
  TapTagged("S_UpgradePage", "UpgradeInfoClick");
  Seconds(0.6f);
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::UpgradeSelectedPage);
  TapTagged("S_UpgradeSelectedPageHandler", "ControlOptionClick");
  Seconds(0.6f);
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::ControlUpgradePage);
  // Equip is checked without a further wait, so the hub must be the recorded page within the tap's
  // own two frames.
  TapTagged("S_ControlUpgradePageHandler", "EquipBtnClick");
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Menu);
}

}  // namespace
}  // namespace menu_test
