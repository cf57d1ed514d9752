/*
 * Opens the race HUD and brings up its result screens for wins and losses in both modes, then
 * checks coins, texts, chests, unlocked themes and where the buttons lead. Mode, theme and level
 * go into Profile before OpenRace, and the result comes from Show_LC on the HUD or straight from
 * the results handler. Rewards reach the stored balance at once, while the amount on screen counts
 * up to them over time.
 */
#include <gtest/gtest.h>

#include "RaceHudFixture.h"
#include "menu/S_ChestBoxHandler.h"
#include "profile/S_PreferenceHandler.h"

using race_test::RaceHudFixture;
using Profile = S_PreferenceHandler;

namespace {

// Every element of a result screen has popped in by then.
constexpr float kEntranceSeconds = 1.5f;

// Multi-player, theme 1 (Choco), first track: its reward is 400 coins.
void ChocoTrackOne() {
  Profile::SelectedMode(1);
  Profile::SelectedTheme(1);
  Profile::SelectedLevelMP(0);
}

// Empty entries are skipped, and a chest counts only if its parents are active too, so one inside
// a hidden panel is not shown.
int ChestsShown(const LCHandler& lc) {
  int n = 0;
  for (const auto& chest : lc.ChestBoxes) n += chest && chest->gameObject().activeInHierarchy() ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(RaceHudFixture, MultiPlayerWinPaysTheRewardOnceAndCountsItUpInOneAndAHalfSeconds) {
  ChocoTrackOne();
  Profile::Coins(50);
  OpenRace();
  hud().Show_LC(0, true, 0);
  Frames(1);
  // 50 coins plus the reward of 400 are in the balance after one frame, long before the label has
  // counted up.
  EXPECT_EQ(Profile::Coins(), 450);
  EXPECT_EQ(TextAt("HUD/LC/MP/Panel/Ribbon/Title"), "Winner");
  EXPECT_TRUE(Shown("HUD/LC/MP/Panel/WinDetails"));
  EXPECT_FALSE(Shown("HUD/LC/MP/Panel/LoseDetails"));
  EXPECT_EQ(ChestsShown(results()), 1);

  Seconds(0.75f);
  const int halfway = std::stoi(TextAt("HUD/LC/MP/Panel/WinDetails/Reward/Amount"));
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 400);
  Seconds(0.8f);
  EXPECT_EQ(TextAt("HUD/LC/MP/Panel/WinDetails/Reward/Amount"), "400");
  // The balance is read again after the count-up, because the animation must not pay a second
  // time.
  EXPECT_EQ(Profile::Coins(), 450);
}

TEST_F(RaceHudFixture, MultiPlayerLossPaysNothingAndShowsNoChest) {
  ChocoTrackOne();
  Profile::Coins(50);
  OpenRace();
  hud().Show_LC(0, false, 0);
  Seconds(2);
  EXPECT_EQ(Profile::Coins(), 50);
  EXPECT_EQ(TextAt("HUD/LC/MP/Panel/Ribbon/Title"), "Looser");
  EXPECT_FALSE(Shown("HUD/LC/MP/Panel/WinDetails"));
  EXPECT_TRUE(Shown("HUD/LC/MP/Panel/LoseDetails"));
  EXPECT_EQ(ChestsShown(results()), 0);
  EXPECT_FALSE(Shown("HUD/LC/WinParticles"));
}

TEST_F(RaceHudFixture, ThreeWinsOnTheNewestThemeOpenTheNextOne) {
  struct Case {
    int unlocked;
    int theme;
    int wins;
    int unlockedAfter;
    int counterAfter;
  };
  const Case cases[] = {
      {1, 1, 2, 1, 2},  // on the way
      {1, 1, 3, 2, 0},  // the third win opens theme 2
      {1, 0, 3, 1, 0},  // an older theme does not count
      {4, 4, 5, 4, 0},  // every theme open: the counter never moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << ", theme " << c.theme);
    // Stored values are wiped so that no case starts with the themes or wins of the one before it.
    engine::Prefs::DeleteAll();
    Profile::SelectedMode(1);
    Profile::UnlockedThemes(c.unlocked);
    Profile::SelectedTheme(c.theme);
    OpenRace();
    // Each call stands for one win. In the second case the third call raises the unlocked themes
    // from 1 to 2 and sets the counter back to 0.
    for (int i = 0; i < c.wins; ++i) results().Set_Details(true);
    EXPECT_EQ(Profile::UnlockedThemes(), c.unlockedAfter);
    EXPECT_EQ(LCHandler::ThemeUnlockCheck(), c.counterAfter);
  }
}

// The fail screen follows the complete screen in the same race: it must hide it and leave the 250
// coins as they are.
TEST_F(RaceHudFixture, SinglePlayerCompletePaysTheLevelRewardAndFailPaysNothing) {
  Profile::SelectedLevelSP(3);  // reward 250
  OpenRace();
  results().Show_LCSP();
  EXPECT_EQ(Profile::Coins(), 250);
  Seconds(1.6f);
  EXPECT_EQ(TextAt("HUD/LC/SP/Panel/Reward/Amount"), "250");
  results().Show_LFSP();
  EXPECT_EQ(Profile::Coins(), 250);
  EXPECT_FALSE(Shown("HUD/LC/SP"));
}

TEST_F(RaceHudFixture, NextSelectsTheFollowingLevelAndWrapsAfterTheLast) {
  struct Case {
    int level;
    int next;
  };
  // Level 3 leads to 4, while 9 is the last level and leads back to 0.
  for (const Case c : {Case{3, 4}, Case{9, 0}}) {
    SCOPED_TRACE(c.level);
    Profile::SelectedLevelSP(c.level);
    OpenRace();
    hud().Show_LC(0, true, 0);
    // The button is tapped only once the entrance is over and it is in its final place.
    Seconds(kEntranceSeconds);
    Tap("HUD/LC/SP/Panel/Btn_Next");
    EXPECT_EQ(Profile::SelectedLevelSP(), c.next);
    EXPECT_EQ(activeScene(), "LoadingScene");
  }
}

// The button opens the loading scene, not the menu itself; the static request tells the loading
// page where to go next.
TEST_F(RaceHudFixture, HomeAsksTheLoadingPageForTheMenu) {
  OpenRace();
  hud().Show_LC(0, false, 0);
  Seconds(kEntranceSeconds);
  Tap("HUD/LC/LF/Panel/Btn_Home");
  EXPECT_EQ(LoadingPage::_sSceneToLoad, "S_MainMenu");
  EXPECT_EQ(activeScene(), "LoadingScene");
}
