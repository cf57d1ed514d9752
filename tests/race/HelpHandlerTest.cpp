/*
 * Plays the tutorial scene through its hints and checks which stage runs, what closes each hint
 * and whether game time stands still meanwhile. Enter stores the level and opens the scene, a test
 * then raises a hint on the HelpHandler instance, and injected pointer input on the play area or
 * on a hint's button answers it. An open hint freezes the game with time scale 0, so a return to 1
 * is the sign that play goes on. Stored boosters, shields and help state are set before Enter, so
 * the scene starts with them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFlowFixture.h"
#include "platform/core/Time.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/HelpHandler.h"
#include "race/Playercontroller.h"
#include "race/RaceHud.h"
#include "scenes/LevelContent.h"
#include "scenes/TutorialContent.h"

namespace {

using Prefs = S_PreferenceHandler;
using engine::Time;

// The middle of the play area in window pixels (the screen is the canvas size).
const engine::Vec2 kPlayArea{540, 800};

class HelpHandlerTest : public race_test::SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    // The builder runs when the scene is opened, not here, so a test can still change preferences
    // after SetUp.
    Register("Interaction", [](engine::Scene& s) {
      s.CreateObject(scenes::kStageOneRoot);
      s.CreateObject(scenes::kStageTwoRoot);
      s.CreateObject("GameManager")->AddComponent<GameManager>()->Is_HelpLevel = true;
      s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
      BuildRaceHud(s);
      scenes::BuildTutorialContent(s);
    });
  }
  // Enters the tutorial at single-player level `level`.
  void Enter(int level) {
    // The level has to be stored before the scene opens, because the stage is already chosen when
    // Open returns.
    Prefs::SelectedLevelSP(level);
    Open("Interaction");
  }
  HelpHandler& help() { return *HelpHandler::Instance; }

  // Press, a move of 120 pixels to the right and release each get a frame of their own, so the
  // input is seen as a drag and not as a tap.
  void Drag() {
    engine::Input::InjectPointerDown(1, kPlayArea);
    Frames(1);
    engine::Input::InjectPointerMove(1, kPlayArea + engine::Vec2(120, 0));
    Frames(1);
    engine::Input::InjectPointerUp(1, kPlayArea + engine::Vec2(120, 0));
    Frames(1);
  }
  // One tap takes two frames; two calls in a row make the double tap that the booster hint waits
  // for.
  void TapPlayArea() {
    engine::Input::InjectPointerDown(1, kPlayArea);
    Frames(1);
    engine::Input::InjectPointerUp(1, kPlayArea);
    Frames(1);
  }
};

// Level 0 is to open stage one and level 1 stage two; only the content object of the chosen stage
// may be active.
struct StageCase {
  int level;
  bool secondStage;
};

class HelpHandlerStage : public HelpHandlerTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(HelpHandlerStage, TheLevelPicksTheStageAndItsContentAndTheRaceRunsAtOnce) {
  const StageCase& c = GetParam();
  Enter(c.level);
  EXPECT_EQ(help().IsSecondStage, c.secondStage);
  EXPECT_EQ(help().Obj1->activeSelf(), !c.secondStage);
  EXPECT_EQ(help().Obj2->activeSelf(), c.secondStage);
  EXPECT_EQ(GameManager::State(), e_GameState::GamePlay);
}

INSTANTIATE_TEST_SUITE_P(Levels, HelpHandlerStage, ::testing::Values(StageCase{0, false}, StageCase{1, true}));

// With closes false, the hint must stay up and time must stay frozen after the same drag.
struct DragCase {
  int level;
  bool closes;
};

class HelpHandlerDrag : public HelpHandlerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(HelpHandlerDrag, ADragClosesTheDragHintInStageOneOnly) {
  const DragCase& c = GetParam();
  Enter(c.level);
  help().Help_Drag(true);
  // Time has to be stopped before the drag, otherwise the scale of 1 expected afterwards would
  // prove nothing.
  ASSERT_EQ(Time::timeScale(), 0.0f);
  Drag();
  EXPECT_EQ(Shown("Tutorial/DragHint"), !c.closes);
  EXPECT_EQ(Time::timeScale(), c.closes ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Stages, HelpHandlerDrag, ::testing::Values(DragCase{0, true}, DragCase{1, false}));

// Five seconds of frames pass at time scale 0 without closing the hint, so its timer does not
// count them; the button works all the same.
TEST_F(HelpHandlerTest, TheObstacleHintStaysWhileTimeStandsStillAndItsControlClosesIt) {
  Enter(0);
  help().Help_Obstacle(true);
  Seconds(5);
  EXPECT_TRUE(Shown("Tutorial/ObstacleHint"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Tap("Tutorial/ObstacleHint/Panel/Btn_Ok");
  EXPECT_FALSE(Shown("Tutorial/ObstacleHint"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HelpHandlerTest, TheObstacleHintClosesOneAndAHalfSecondsOfGameTimeAfterTimeRunsAgain) {
  Enter(0);
  help().Help_Obstacle(true);
  Seconds(3);
  // Another hint closing lets game time run while the obstacle hint still shows.
  help().Help_AddCoaster(false);
  Seconds(1.0f);
  EXPECT_TRUE(Shown("Tutorial/ObstacleHint"));
  Seconds(0.3f);
  EXPECT_FALSE(Shown("Tutorial/ObstacleHint"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The stored count is 0, so the hint itself must supply the booster that the double tap uses. The
// count ends at 0 again, and the shield step is then unlocked.
TEST_F(HelpHandlerTest, ADoubleTapClosesTheBoosterHintEvenForAPlayerWhoSpentTheBoosterBefore) {
  Prefs::Booster(0);
  Enter(1);
  help().Help_Booster(true);
  TapPlayArea();
  TapPlayArea();
  EXPECT_FALSE(Shown("Tutorial/BoosterHint"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(help()._canShiledActivate);
  EXPECT_EQ(Prefs::Booster(), 0) << "the lesson's booster is spent by the double tap";
}

class HelpHandlerShield : public HelpHandlerTest, public ::testing::WithParamInterface<int> {};

// A player replaying stage two spent the lesson's shield the first time.
TEST_P(HelpHandlerShield, TheShieldButtonShownWithTheShieldHintClosesItAndRaisesAShield) {
  Prefs::Shield(GetParam());
  Enter(1);
  help().Help_Shield(true);
  EXPECT_GE(Prefs::Shield(), 1) << "the hint leaves the player a shield to fire";
  ASSERT_TRUE(Shown("Tutorial/Btn_Shield"));
  Tap("Tutorial/Btn_Shield");
  EXPECT_FALSE(Shown("Tutorial/ShieldHint"));
  EXPECT_FALSE(Shown("Tutorial/Btn_Shield"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Playercontroller::IsinShield());
  // With 0 stored, the hint raises the count to at least 1 and the tap brings it back to 0. With 2
  // stored, one is used and 1 is left, so the hint may not add a shield to a stock that already
  // has some.
  EXPECT_EQ(Prefs::Shield(), std::max(0, GetParam() - 1));
}

INSTANTIATE_TEST_SUITE_P(StoredShields, HelpHandlerShield, ::testing::Values(0, 2));

struct ChestCase {
  int level;
  int helpState;
  bool shown;
};

class HelpHandlerChest : public HelpHandlerTest, public ::testing::WithParamInterface<ChestCase> {};

// The help states 3 and 12 are both above 2 and show no chest, so the state must match exactly.
// Level 1 with state 2 shows that the right state is not enough in stage two.
TEST_P(HelpHandlerChest, TheFinishShowsTheChestOnlyInStageOneWithHelpStateTwo) {
  const ChestCase& c = GetParam();
  Prefs::HelpState(c.helpState);
  Enter(c.level);
  help().ShowChestBox();
  Frames(2);
  EXPECT_EQ(Shown("Tutorial/ChestBox"), c.shown) << "level " << c.level << " HelpState " << c.helpState;
}

INSTANTIATE_TEST_SUITE_P(States, HelpHandlerChest,
                         ::testing::Values(ChestCase{0, 2, true}, ChestCase{0, 3, false}, ChestCase{0, 12, false},
                                           ChestCase{1, 2, false}));

}  // namespace
