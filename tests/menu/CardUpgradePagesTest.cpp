// The selected coaster's page and the speed and control card pages.
#include "MenuPagesFixture.h"

#include "race/CoasterDetails.h"

namespace menu_test {
namespace {

// Sets up cards, coins and levels in the saved profile, walks by taps from the coaster list to the
// selected coaster's page and on to a card page, then checks both the labels and the saved values.
// The helpers build on each other and open the menu themselves, so a test stores its values before
// calling one. Levels are saved from 0 and shown from 1, and the level picks the card price. Speed
// upgrades also cost coins; control upgrades do not.
class CardPagesTest : public MenuPagesFixture {
 protected:
  void OpenSelected() {
    OpenMenu();
    list().Open();
    Seconds(0.6f);
    Tap("UpgradePage/Main/Focus/Btn_Upgrade");
    Seconds(0.6f);
  }
  void OpenSpeedPage() {
    OpenSelected();
    Tap("UpgradeSelectedPage/Main/Card/Speed/Btn_Speed");
    Seconds(0.6f);
  }
  void OpenControlPage() {
    OpenSelected();
    Tap("UpgradeSelectedPage/Main/Card/Control/Btn_Control");
    Seconds(0.6f);
  }
};

TEST_F(CardPagesTest, TheSelectedCoastersPageShowsLevelsOneBasedAndTheCurrentColumn) {
  Prefs::set_Upgrade_Status(3, 1);
  Prefs::SelectedUprade(3);
  // Saved level 2 shows as "3" and picks a price of 10 cards, hence "4/10". The control level is
  // not set, so it shows as "1" with the first price, 3.
  Prefs::set_Upgrade_Speed_Level(3, 2);
  Prefs::Set_Upgrade_Speed_Cards(3, 4);
  Prefs::Set_Upgrade_Control_Cards(3, 1);
  OpenSelected();
  EXPECT_EQ(TextAt("UpgradeSelectedPage/Main/Card/Ribbon/Title"), "COASTER-4");
  EXPECT_EQ(TextAt("UpgradeSelectedPage/Main/Card/Speed/Level"), "3");
  EXPECT_EQ(TextAt("UpgradeSelectedPage/Main/Card/Speed/CardsPill/Cards"), "4/10");
  EXPECT_EQ(TextAt("UpgradeSelectedPage/Main/Card/Control/Level"), "1");
  EXPECT_EQ(TextAt("UpgradeSelectedPage/Main/Card/Control/CardsPill/Cards"), "1/3");
}

TEST_F(CardPagesTest, SevenSpeedCardsAtLevelZeroBuyLevelOneForFiveCardsAndFiveHundredCoins) {
  Prefs::Coins(500);
  Prefs::Set_Upgrade_Speed_Cards(0, 7);
  OpenSpeedPage();
  EXPECT_EQ(TextAt("SpeedUpgradePage/Main/Card/Bar/Cards"), "7/5");
  // 7 of 5 cards would be 1.4, so the fill is capped at 1.
  EXPECT_FLOAT_EQ(speedPage().im_UpgradeBar->fillAmount, 1.0f);
  ASSERT_TRUE(speedPage().UpgradeBtn->interactable);
  Tap("SpeedUpgradePage/Main/Card/Btn_Upgrade");
  // The price is taken off, not the whole stock: 7 - 5 leaves 2 cards, and 500 - 500 leaves no
  // coins. The page then measures the rest against the next price: 2 of 10 fills 0.2 of the bar.
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Cards(0), 2);
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(0), 1);
  EXPECT_EQ(Prefs::Coins(), 0);
  EXPECT_EQ(TextAt("SpeedUpgradePage/Main/Card/Bar/Cards"), "2/10");
  EXPECT_EQ(TextAt("SpeedUpgradePage/Main/Card/Level/Value"), "2");
  EXPECT_FLOAT_EQ(speedPage().im_UpgradeBar->fillAmount, 0.2f);
  EXPECT_FALSE(speedPage().UpgradeBtn->interactable);
  EXPECT_FLOAT_EQ(Playercontroller::currentpathfollower->speed(), CoasterDetails::Get().Find(0)->Speeds[1])
      << "the waiting train races at the new level";
}

TEST_F(CardPagesTest, ASpeedUpgradeWithoutFiveHundredCoinsOrEnoughCardsChangesNothing) {
  struct Case {
    int coins, cards;
  };
  // Each case breaks one condition: one coin short with enough cards, one card short of 5 with
  // exactly enough coins, and a negative balance with enough cards.
  for (const Case c : {Case{499, 7}, Case{500, 4}, Case{-20, 7}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.cards << " cards");
    Prefs::Coins(c.coins);
    Prefs::Set_Upgrade_Speed_Cards(0, c.cards);
    Prefs::set_Upgrade_Speed_Level(0, 0);
    OpenSpeedPage();
    // Calls the handler directly, so its own checks must refuse the purchase whatever state the
    // button is in.
    speedPage().UpgradeBtnClick();
    EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(0), 0);
    EXPECT_EQ(Prefs::get_Upgrade_Speed_Cards(0), c.cards);
    EXPECT_EQ(Prefs::Coins(), c.coins);
  }
}

TEST_F(CardPagesTest, AtSpeedLevelFourThePageIsFullWithAFullBarAndNoUpgrade) {
  Prefs::Coins(5000);
  // Level 4 is the top one. Coins and cards are plentiful, so only the level limit can stop the
  // upgrade.
  Prefs::set_Upgrade_Speed_Level(0, 4);
  Prefs::Set_Upgrade_Speed_Cards(0, 30);
  OpenSpeedPage();
  EXPECT_EQ(TextAt("SpeedUpgradePage/Main/Card/Bar/Cards"), "Full");
  EXPECT_EQ(TextAt("SpeedUpgradePage/Main/Card/Level/Value"), "5");
  EXPECT_FLOAT_EQ(speedPage().im_UpgradeBar->fillAmount, 1.0f);
  EXPECT_FALSE(speedPage().UpgradeBtn->interactable);
  speedPage().UpgradeSpeedClick();
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Level(0), 4);
  EXPECT_EQ(Prefs::Coins(), 5000);
}

TEST_F(CardPagesTest, ThreeControlCardsAtLevelZeroPayTheCurrentColumnAndShowTheNext) {
  // 40 coins would not pay for a speed upgrade, so success here shows that coins are not needed.
  // The 3 cards are used up, and the label moves on to the next price, 5.
  Prefs::Coins(40);
  Prefs::Set_Upgrade_Control_Cards(0, 3);
  OpenControlPage();
  EXPECT_EQ(TextAt("ControlUpgradePage/Main/Card/Bar/Cards"), "3/3");
  Tap("ControlUpgradePage/Main/Card/Btn_Upgrade");
  EXPECT_EQ(Prefs::get_Upgrade_Control_Cards(0), 0);
  EXPECT_EQ(Prefs::get_Upgrade_Control_Level(0), 1);
  EXPECT_EQ(TextAt("ControlUpgradePage/Main/Card/Bar/Cards"), "0/5");
  EXPECT_EQ(TextAt("ControlUpgradePage/Main/Card/Level/Value"), "2");
  EXPECT_EQ(Prefs::Coins(), 40) << "control levels cost cards only";
  Tap("ControlUpgradePage/Main/Card/Btn_Upgrade");
  EXPECT_EQ(Prefs::get_Upgrade_Control_Level(0), 1) << "too few cards: nothing changes";
}

TEST_F(CardPagesTest, ClosingACardPageGoesBackToTheSelectedCoastersPage) {
  OpenControlPage();
  // A card page hides the page it was opened from, so closing it has to bring that page back. Both
  // card pages are tried, as each has its own close button.
  EXPECT_FALSE(Shown("UpgradeSelectedPage/Main"));
  Tap("ControlUpgradePage/Main/Card/Btn_Close");
  Seconds(0.5f);
  EXPECT_FALSE(Shown("ControlUpgradePage/Main"));
  EXPECT_TRUE(Shown("UpgradeSelectedPage/Main"));
  Tap("UpgradeSelectedPage/Main/Card/Speed/Btn_Speed");
  Seconds(0.5f);
  Tap("SpeedUpgradePage/Main/Card/Btn_Close");
  Seconds(0.5f);
  EXPECT_TRUE(Shown("UpgradeSelectedPage/Main"));
  Tap("UpgradeSelectedPage/Main/Card/Btn_Close");
  Seconds(0.5f);
  EXPECT_FALSE(Shown("UpgradeSelectedPage/Main"));
  EXPECT_TRUE(Shown("UpgradePage/Main")) << "the list stays open below";
}

}  // namespace
}  // namespace menu_test
