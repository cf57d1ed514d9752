// Saved values outside their ranges: every page opens, shows the nearest
// valid entry and never reads past a table.
#include "MenuPagesFixture.h"

namespace menu_test {
namespace {

// Writes out-of-range values to the saved profile, opens the menu on them, and compares the
// labels, sprites and locks with those of the nearest valid entry. The values go in before
// OpenMenu, so the pages meet them as they open. Purchases and selections are then tried on top,
// to show that they neither charge nor move anything.
class BadSavedValuesTest : public MenuPagesFixture {};

TEST_F(BadSavedValuesTest, ACoasterOfTwelveASpeedLevelOfNineAndNegativeCoinsReadAsTheNearestEntries) {
  Prefs::SelectedUprade(12);
  Prefs::set_Upgrade_Status(9, 1);
  // Levels are saved from 0 and shown from 1: 9 reads as 4 and shows "5", while -4 reads as 0 and
  // shows "1".
  Prefs::set_Upgrade_Speed_Level(9, 9);
  Prefs::set_Upgrade_Control_Level(9, -4);
  Prefs::Coins(-50);
  OpenMenu();
  list().Open();
  Seconds(0.5f);
  EXPECT_EQ(TextAt("UpgradePage/Main/Focus/Name"), "COASTER-10");
  EXPECT_EQ(list().m_UpgradeImage->sprite, list().m_UpgradeSprites[9]);
  EXPECT_EQ(TextAt("UpgradePage/Main/TopBar/Coins/Value"), "0");
  EXPECT_EQ(TextAt(Entry(9) + "/Card/Btn_Select/Label"), "Selected");

  S_UpgradeSelectedPageHandler::Instance->Open();
  EXPECT_EQ(TextAt("UpgradeSelectedPage/Main/Card/Speed/Level"), "5");
  EXPECT_EQ(TextAt("UpgradeSelectedPage/Main/Card/Control/Level"), "1");
  speedPage().Open();
  EXPECT_EQ(TextAt("SpeedUpgradePage/Main/Card/Bar/Cards"), "Full");
  speedPage().UpgradeSpeedClick();
  controlPage().Open();
  EXPECT_EQ(TextAt("ControlUpgradePage/Main/Card/Level/Value"), "1");
  // Read by its raw key, which shows that the correction happens on reading and is not written
  // back.
  EXPECT_EQ(engine::Prefs::GetInt("SelectedUpgrade", 0), 12) << "the stored value is left as it was";
  EXPECT_EQ(Prefs::Coins(), -50);

  list().m_UpgradeItems[1]->BuyWithCoinsClick();
  Seconds(0.3f);
  EXPECT_EQ(list().ToastText(), "Need 2500 Coins to Unlock") << "a negative balance buys nothing";
}

TEST_F(BadSavedValuesTest, AThemeOfMinusThreeAndAChestTypeOfSevenOpenTheNearestEntries) {
  // -3 reads as 0, which leaves theme 0 open and theme 1 locked.
  Prefs::UnlockedThemes(-3);
  Prefs::ChestBox_ThemeSelection(7);
  Prefs::_iSelectedAvatar(40);
  OpenMenu();
  themePage().Open();
  Seconds(0.5f);
  EXPECT_FALSE(Shown("ThemePage/Main/Themes/Theme_0/Lock"));
  EXPECT_TRUE(Shown("ThemePage/Main/Themes/Theme_1/Lock"));
  EXPECT_EQ(themePage().i_CurrentChestBox, 3);
  EXPECT_TRUE(Shown("ThemePage/Main/Chest/Stage/Chest_3"));
  // One index below the table and one above it; the saved selection must still be 0 after both.
  themePage().SelectTheme(-3);
  themePage().SelectTheme(9);
  EXPECT_EQ(Prefs::SelectedTheme(), 0);
  EXPECT_FALSE(themePage().im_Avatar->sprite.empty());
}

}  // namespace
}  // namespace menu_test
