// The coaster list: buying, the toast, selecting and previewing.
#include "MenuPagesFixture.h"

#include "menu/CoasterPictures.h"
#include "race/CoasterDetails.h"

namespace menu_test {
namespace {

class CoasterListTest : public MenuPagesFixture {
 protected:
  // Stores the coins before the menu is built, then opens the list and runs 0.6 s so that its
  // buttons can be tapped.
  void OpenList(int coins) {
    Prefs::Coins(coins);
    OpenMenu();
    list().Open();
    Seconds(0.6f);
  }
};

// The boundary case: 2500 coins against a price of 2500 must go through and leave 0. Status,
// selection and coins are checked right after the tap; the change of pages gets another half
// second.
TEST_F(CoasterListTest, BuyingCoasterOneWithExactlyItsPriceSelectsItAndAnnouncesIt) {
  OpenList(2500);
  EXPECT_EQ(TextAt("UpgradePage/Main/TopBar/Coins/Value"), "2500");
  Tap(Entry(1) + "/Card/Btn_Buy");
  EXPECT_EQ(Prefs::Coins(), 0);
  EXPECT_EQ(Prefs::get_Upgrade_Status(1), 1);
  EXPECT_EQ(Prefs::SelectedUprade(), 1);
  Seconds(0.5f);
  EXPECT_TRUE(Shown("UpgradeUnlockedPage/Main/Card/Btn_Continue"));
  EXPECT_FALSE(Shown("UpgradePage/Main")) << "the list closes behind the announcement";
  // The list is opened again and read without running any time, so Open itself has to bring the
  // labels, the buy button and the coin count up to date.
  list().Open();
  EXPECT_EQ(TextAt(Entry(1) + "/Card/Btn_Select/Label"), "Selected");
  EXPECT_EQ(TextAt(Entry(0) + "/Card/Btn_Select/Label"), "Select");
  EXPECT_FALSE(Shown(Entry(1) + "/Card/Btn_Buy"));
  EXPECT_EQ(TextAt("UpgradePage/Main/TopBar/Coins/Value"), "0");
}

TEST_F(CoasterListTest, OneCoinShortShowsTheToastWithThePriceAndChangesNothing) {
  OpenList(2499);
  EXPECT_EQ(list().ToastText(), "") << "no toast before a tap";
  Tap(Entry(1) + "/Card/Btn_Buy");
  // The toast is read 0.3 s after the tap, while it is up, and again 1.8 s after the tap, when its
  // text must be empty.
  Seconds(0.3f);
  EXPECT_EQ(list().ToastText(), "Need 2500 Coins to Unlock");
  EXPECT_EQ(Prefs::Coins(), 2499);
  EXPECT_EQ(Prefs::get_Upgrade_Status(1), 0);
  EXPECT_EQ(Prefs::SelectedUprade(), 0);
  EXPECT_TRUE(Shown("UpgradePage/Main"));
  Seconds(1.5f);
  EXPECT_EQ(list().ToastText(), "") << "the toast shrinks away after a second";
}

TEST_F(CoasterListTest, ALockedCoasterCanBePreviewedButNotSelected) {
  OpenList(0);
  ASSERT_TRUE(Shown(Entry(3) + "/Card/Stage/Lock"));
  EXPECT_FALSE(Shown(Entry(3) + "/Card/Btn_Select"));
  Tap(Entry(3) + "/Card/Stage/Lock");
  // The shown name counts from one, so entry 3 reads COASTER-4, while the sprite is looked up by
  // the plain index 3.
  EXPECT_EQ(TextAt("UpgradePage/Main/Focus/Name"), "COASTER-4");
  EXPECT_EQ(list().m_UpgradeImage->sprite, list().m_UpgradeSprites[3]);
  EXPECT_EQ(Prefs::SelectedUprade(), 0) << "a preview selects nothing";
  S_UpgradeItem& locked = *list().m_UpgradeItems[3];
  // The select button of a locked card is hidden and cannot be tapped. Calling the handler
  // directly shows that it refuses by itself and does not rely on the hidden button.
  locked.UpgradeSelect();
  EXPECT_EQ(Prefs::SelectedUprade(), 0);
}

TEST_F(CoasterListTest, SelectingAnOwnedCoasterRebuildsTheWaitingTrainWithItsSpeedLevel) {
  Prefs::set_Upgrade_Status(2, 1);
  Prefs::set_Upgrade_Speed_Level(2, 3);
  OpenList(0);
  // This reference is taken before the tap and read after it, so selecting has to change this same
  // controller and not put another in its place.
  Playercontroller& race = *Playercontroller::currentpathfollower;
  // Kept so that the last comparison fails if the train still runs at its old speed.
  const float before = race.speed();
  Tap(Entry(2) + "/Card/Btn_Select");
  EXPECT_EQ(Prefs::SelectedUprade(), 2);
  EXPECT_EQ(TextAt(Entry(2) + "/Card/Btn_Select/Label"), "Selected");
  EXPECT_FALSE(list().m_UpgradeItems[0]->g_SelectedUpgradeBox->activeSelf());
  const Coaster* chosen = CoasterDetails::Get().Find(2);
  ASSERT_NE(chosen, nullptr);
  // The stored speed level is the index into Speeds: level 3 reads Speeds[3].
  EXPECT_FLOAT_EQ(race.speed(), chosen->Speeds[3]);
  EXPECT_NE(race.speed(), before);
  EXPECT_EQ(race.Coasterprefab().name, chosen->CoasterPrefab.name);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("UpgradePage/Main")) << "selecting closes the list";
}

TEST_F(CoasterListTest, ContinueOnTheAnnouncementRacesWithTheNewCoaster) {
  OpenList(1000 + 2500);
  Tap(Entry(1) + "/Card/Btn_Buy");
  Seconds(0.5f);
  // Buying has already selected coaster 1. Setting the choice back to 0 makes the next check prove
  // that Continue selects the coaster itself.
  Prefs::SelectedUprade(0);
  Tap("UpgradeUnlockedPage/Main/Card/Btn_Continue");
  EXPECT_EQ(Prefs::SelectedUprade(), 1);
  // A newly bought coaster starts at speed level 0, hence Speeds[0].
  EXPECT_FLOAT_EQ(Playercontroller::currentpathfollower->speed(), CoasterDetails::Get().Find(1)->Speeds[0]);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("UpgradeUnlockedPage/Main"));
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// The name at position i must end in the coaster's own index, so a picture that is swapped or out
// of order fails too. The message gives the path of the file concerned.
TEST(CoasterPictures, EveryShippedCoasterHasARenderedPicture) {
  const std::vector<std::string> names = CoasterPictures::Load(S_PreferenceHandler::TotalUpgrades);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], "portrait_coaster_" + std::to_string(i)) << "data/" << CoasterPictures::FileOf(static_cast<int>(i));
  }
}

}  // namespace
}  // namespace menu_test
