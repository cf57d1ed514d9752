// The race controller driving a race: the speed eased toward the base speed
// and the booster's target, the drag lean and the double tap, cars knocked
// off and picked up again, and the AI's power-up decisions.
#include "RaceControllerFixture.h"
#include "race/Camerahandler.h"
#include "race/CoasterDetails.h"

namespace race_test {
namespace {

using engine::Ref;

// ---- speed ----------------------------------------------------------------------------------

// From rest the speed eases toward 1.25 x the base speed: the clamp meets the
// base speed after ln 5 / 0.1 s, the 804th physics step of 0.02 s, whatever the base.
TEST_F(RaceControllerTest, TrainFromRestReachesBaseSpeedThroughTheClampAtStep804) {
  for (const auto& [coaster, level] : {std::pair{0, 0}, std::pair{9, 4}}) {
    SCOPED_TRACE("coaster " + std::to_string(coaster) + " speed level " + std::to_string(level));
    Profile::set_Upgrade_Speed_Level(coaster, level);
    SinglePlayer(0, coaster);
    OpenStraightRace();
    const float base = race().speed();
    ASSERT_FLOAT_EQ(base, CoasterDetails::Get().m_Coasters[coaster].Speeds[level]);
    StartRace();
    ASSERT_EQ(race().applyspeed(), 0.0f);
    const long start = engine_->fixedSteps();
    long reached = -1;
    float last = 0;
    for (int f = 0; f < 900; ++f) {
      Frames(1);
      const float v = race().applyspeed();
      ASSERT_LE(v, base) << "step " << engine_->fixedSteps() - start;
      ASSERT_GE(v, last);
      for (const auto& car : race().Allcoasters()) ASSERT_EQ(car->speed, v);
      if (reached < 0 && v == base) reached = engine_->fixedSteps() - start;
      last = v;
    }
    EXPECT_EQ(reached, 804);
  }
}

TEST_F(RaceControllerTest, BoosterEasesTowardItsTargetAndItsEndClampsToBaseSpeedInTheNextStep) {
  RaceValues v;
  v.boostDuration = 3;
  SinglePlayer(0);
  OpenStraightRace(v);
  StartRace();
  const float base = race().speed();
  race().SetCurrentSpeed(RaceSide::Player, base);
  Playercontroller::Enableboosteraction.Invoke();  // a booster pickup
  ASSERT_FLOAT_EQ(race().Boostermultiplier(), 2.5f);
  int frames = 0;
  float last = base;
  while (race().Boostermultiplier() != 1.0f && frames < 1000) {
    Frames(1);
    ++frames;
    EXPECT_GT(race().applyspeed(), last);
    last = race().applyspeed();
  }
  EXPECT_NEAR(frames * frameTime_, 3.0f, 0.03f);
  EXPECT_GT(race().applyspeed(), base) << "the booster's last step ran before it ended";
  Frames(1);
  EXPECT_EQ(race().applyspeed(), base);
  EXPECT_EQ(head().speed, base);
}

TEST_F(RaceControllerTest, LongBoosterApproachesTwoAndAHalfTimesTheOvershotBase) {
  RaceValues v;
  v.boostDuration = 100;
  SinglePlayer(0);
  OpenStraightRace(v);
  StartRace();
  const float base = race().speed();
  Playercontroller::Enableboosteraction.Invoke();
  for (int s = 0; s < 60; ++s) {
    Seconds(1);
    ASSERT_LE(race().applyspeed(), base * 3.125f);
  }
  EXPECT_GT(race().applyspeed(), base * 3.1f);
}

// A second booster starts a second timer; the first to run out ends the boost.
TEST_F(RaceControllerTest, BoosterTakenWhileOneRunsEndsWithTheFirstTimer) {
  RaceValues v;
  v.boostDuration = 3;
  SinglePlayer(0);
  OpenStraightRace(v);
  StartRace();
  Playercontroller::Enableboosteraction.Invoke();
  Seconds(1);
  Playercontroller::Enableboosteraction.Invoke();
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(race().Boostermultiplier(), 2.5f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(race().Boostermultiplier(), 1.0f);
}

TEST_F(RaceControllerTest, BoosterAfterTheFinishEntryIsIgnored) {
  SinglePlayer(0);
  OpenStraightRace();
  StartRace();
  race().ReachFinishEntry(RaceSide::Player);
  Playercontroller::Enableboosteraction.Invoke();
  EXPECT_FLOAT_EQ(race().Boostermultiplier(), 1.0f);
}

// ---- touch input -----------------------------------------------------------------------------

// Drags are canvas units on a window half the canvas size: 200 units are 100 pixels.
TEST_F(RaceControllerTest, DragLeansTheHeadCarAndTheNextDragContinuesFromIt) {
  RaceValues v;
  v.dragModifier = 0.1f;
  SinglePlayer(0);
  OpenStraightRace(v);
  StartRace();
  input().Drag({400, 900}, {600, 900}, 0.3f);
  while (!input().idle()) Frames(1);
  EXPECT_FALSE(race().Onpointerenter());
  EXPECT_FLOAT_EQ(race().diff(), 200);
  EXPECT_FLOAT_EQ(head().changevalue, 20);
  Seconds(4);
  // The body has eased into the lean: about the backward axis, as the head car leans.
  const engine::Quat lean = head().Mainchildobj->transform().localRotation();
  EXPECT_LT(AngleBetweenDegrees(lean, engine::AngleAxis(20.0f, -engine::kVecForward)), 0.5f);

  input().Drag({700, 500}, {600, 500}, 0.3f);
  while (!input().idle()) Frames(1);
  EXPECT_FLOAT_EQ(head().changevalue, 10);
  EXPECT_FLOAT_EQ(race().prevdragvalue(), 100);
}

// A camera view that locks the input stops the drag from leaning the train.
TEST_F(RaceControllerTest, DragWhileTheCameraViewLocksInputLeansNothing) {
  SinglePlayer(0);
  OpenStraightRace();
  StartRace();
  Camerahandler::EnableChangecameraview.Invoke({0, 5, 0}, true);
  ASSERT_TRUE(race().Inputrestriction());
  input().Drag({400, 900}, {600, 900}, 0.3f);
  while (!input().idle()) Frames(1);
  EXPECT_FLOAT_EQ(head().changevalue, 0);
  Camerahandler::EnableChangecameraview.Invoke({0, 0, 0}, false);
  input().Drag({400, 900}, {500, 900}, 0.3f);
  while (!input().idle()) Frames(1);
  EXPECT_FLOAT_EQ(head().changevalue, 10);
}

struct TapCase {
  const char* label;
  friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.label; }
  float gap;      // seconds between the two taps
  int boosters;   // stored before the taps
  int left;       // stored after them
  bool boosted;
};

class DoubleTap : public RaceControllerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DoubleTap, SpendsOneStoredBoosterOnlyForTapsInsideTheWindow) {
  const TapCase& c = GetParam();
  frameTime_ = 0.01f;
  Profile::Booster(c.boosters);
  SinglePlayer(0);
  OpenStraightRace();
  StartRace();
  input().Tap({540, 960});
  Seconds(c.gap);
  input().Tap({540, 960});
  Seconds(0.05f);
  EXPECT_EQ(Profile::Booster(), c.left);
  EXPECT_FLOAT_EQ(race().Boostermultiplier(), c.boosted ? 2.5f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Taps, DoubleTap,
                         ::testing::Values(TapCase{"FifteenHundredthsApart", 0.15f, 3, 2, true},
                                           TapCase{"QuarterSecondApart", 0.25f, 3, 3, false},
                                           TapCase{"NoBoosterStored", 0.15f, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- knocking cars off and picking them up -----------------------------------------------------

TEST_F(RaceControllerTest, ObstacleHitKnocksOffTheSecondCarClosesUpAndHalvesTheSpeed) {
  SinglePlayer(5);  // five cars
  OpenStraightRace();
  StartRace();
  Seconds(2);
  const std::vector<Ref<PathFollower>> before = race().Allcoasters();
  ASSERT_EQ(before.size(), 5u);
  const float speed = race().applyspeed();
  ASSERT_GT(speed, 0);

  PathFollower::Mastercollapsedaction.Invoke();
  ASSERT_EQ(cars(), 4);
  EXPECT_FLOAT_EQ(race().applyspeed(), speed / 2);
  const auto& train = race().Allcoasters();
  const std::vector<size_t> kept{0, 2, 3, 4};
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(train[i], before[kept[i]]) << "car " << i;
  ASSERT_EQ(race().Pooledcoasters().size(), 1u);
  EXPECT_EQ(race().Pooledcoasters()[0], before[1]);
  EXPECT_TRUE(before[1]->isdestroyed);
  // Closed up: the first trailer 0.2 units further back than the spacing.
  for (size_t i = 1; i < train.size(); ++i) {
    const float gap = train[i - 1]->distanceTravelled - train[i]->distanceTravelled;
    EXPECT_NEAR(gap, i == 1 ? 0.95f : 0.75f, 1e-4f) << "car " << i;
    EXPECT_EQ(train[i]->Mastercoaster.get(), train[i - 1]->Mainchildobj.get()) << "car " << i;
    EXPECT_EQ(train[i]->CurrentLookAtObj.get(), train[i - 1]->RotRef.get()) << "car " << i;
  }
  EXPECT_EQ(state(), e_GameState::GamePlay);
}

TEST_F(RaceControllerTest, HitsDownToTheHeadCarEndTheRaceAsLF) {
  SinglePlayer(0);  // three cars
  OpenStraightRace();
  StartRace();
  for (int remaining = 2; remaining >= 1; --remaining) {
    Seconds(0.5f);
    PathFollower::Mastercollapsedaction.Invoke();
    ASSERT_EQ(cars(), remaining);
    EXPECT_EQ(state(), e_GameState::GamePlay);
  }
  Seconds(0.5f);
  PathFollower::Mastercollapsedaction.Invoke();
  EXPECT_EQ(cars(), 1);
  EXPECT_TRUE(head().isdestroyed);
  EXPECT_EQ(state(), e_GameState::LF);
}

// A knocked-off car is reused only once its 3-second reset has parked it.
TEST_F(RaceControllerTest, PickupAfterACollapseReusesTheCarOnlyOnceItIsParked) {
  for (const float after : {1.0f, 4.0f}) {
    SCOPED_TRACE("pickup " + std::to_string(after) + " s after the collapse");
    const bool parked = after > 3;
    SinglePlayer(5);
    OpenStraightRace();
    StartRace();
    Seconds(1);
    PathFollower::Mastercollapsedaction.Invoke();
    const Ref<PathFollower> knocked = race().Pooledcoasters().at(0);
    Seconds(after);
    ASSERT_EQ(knocked->gameObject().activeSelf(), !parked);
    Playercontroller::Addtraileraction.Invoke();

    ASSERT_EQ(cars(), 5);
    PathFollower& added = *race().Allcoasters().back();
    PathFollower& front = *race().Allcoasters()[3];
    if (parked) {
      EXPECT_EQ(&added, knocked.get());
      EXPECT_TRUE(race().Pooledcoasters().empty());
      EXPECT_FALSE(added.isdestroyed);
    } else {
      EXPECT_NE(&added, knocked.get());
      ASSERT_EQ(race().Pooledcoasters().size(), 1u);
      EXPECT_EQ(race().Pooledcoasters()[0], knocked);
      // A new trailer keeps its template's name.
      EXPECT_EQ(added.gameObject().name, CoasterDetails::Get().m_Coasters[0].CoasterTrailer.name);
    }
    EXPECT_TRUE(added.gameObject().activeSelf());
    EXPECT_NEAR(added.distanceTravelled, front.distanceTravelled - 0.8f, 1e-4f);
    EXPECT_EQ(added.Mastercoaster.get(), front.Mainchildobj.get());
    EXPECT_EQ(added.CurrentLookAtObj.get(), front.RotRef.get());
    EXPECT_EQ(added.trackPath.get(), front.trackPath.get());
    EXPECT_FLOAT_EQ(added.speed, front.speed);
    const float at = added.distanceTravelled;
    Frames(5);
    EXPECT_GT(added.distanceTravelled, at) << "the added car runs with the train";
  }
}

// The AI's train loses its second car to an obstacle but never its head car,
// closes up at the plain spacing and picks cars up as the player's does.
TEST_F(RaceControllerTest, AIObstacleHitKnocksOffItsSecondCarButNeverItsHead) {
  MultiPlayer(1, 1);
  RaceValues v;
  v.aiCars = 2;
  OpenStraightRace(v);
  StartRace();
  Seconds(2);
  const Ref<PathFollower> second = race().AllAICoasters()[1];
  const float speed = race().AIapplyspeed();
  ASSERT_GT(speed, 0);
  CoasterTrigger::AIcollapsedaction.Invoke();
  ASSERT_EQ(race().AllAICoasters().size(), 1u);
  EXPECT_FLOAT_EQ(race().AIapplyspeed(), speed / 2);
  ASSERT_EQ(race().AIPooledCoasters().size(), 1u);
  EXPECT_EQ(race().AIPooledCoasters()[0], second);
  EXPECT_TRUE(second->isdestroyed);
  CoasterTrigger::AIcollapsedaction.Invoke();
  EXPECT_EQ(race().AllAICoasters().size(), 1u);
  EXPECT_FALSE(aiHead().isdestroyed);
  EXPECT_EQ(cars(), 4) << "the player's train is not hit";
}

TEST_F(RaceControllerTest, AIPickupAddsANarrowedUnnumberedCarOneSpacingBehind) {
  for (const float after : {1.0f, 4.0f}) {
    SCOPED_TRACE("pickup " + std::to_string(after) + " s after the collapse");
    const bool parked = after > 3;
    MultiPlayer(1, 1);
    OpenStraightRace();
    StartRace();
    Seconds(1);
    CoasterTrigger::AIcollapsedaction.Invoke();
    const Ref<PathFollower> knocked = race().AIPooledCoasters().at(0);
    Seconds(after);
    Playercontroller::AddAITraileraction.Invoke();
    const auto& train = race().AllAICoasters();
    ASSERT_EQ(train.size(), 4u);
    PathFollower& added = *train.back();
    PathFollower& front = *train[2];
    EXPECT_EQ(&added == knocked.get(), parked);
    EXPECT_EQ(race().AIPooledCoasters().empty(), parked);
    EXPECT_TRUE(added.Is_AICoaster);
    EXPECT_EQ(added.gameObject().tag, "AI");
    if (!parked) {
      EXPECT_EQ(added.gameObject().name, "AICoaster _ ");
      engine::GameObject& hitBox = added.transform().GetChild(0)->gameObject();
      EXPECT_EQ(hitBox.tag, "Untagged");
      EXPECT_FLOAT_EQ(hitBox.GetComponent<engine::BoxCollider>()->size().x, 0.12f);
    }
    EXPECT_NEAR(added.distanceTravelled, front.distanceTravelled - 0.75f, 1e-4f);
    EXPECT_EQ(added.Mastercoaster.get(), front.Mainchildobj.get());
    EXPECT_EQ(cars(), 4) << "the player's train is unchanged";
  }
}

// ---- the AI's power-ups ----------------------------------------------------------------------------

struct PowerUpCase {
  const char* label;
  friend void PrintTo(const PowerUpCase& c, std::ostream* os) { *os << c.label; }
  int theme, track;
  float aiAhead;  // units the AI's head car is ahead of the player's
  bool decides;
};

class AIPowerUps : public RaceControllerTest, public ::testing::WithParamInterface<PowerUpCase> {};

// A decision comes after 3 s within range; its cycle lasts the shield
// duration (5 s), and the next decision needs another 3 s.
TEST_P(AIPowerUps, DecideAfterThreeSecondsInRangeAndAgainThreeSecondsAfterTheCycle) {
  const PowerUpCase& c = GetParam();
  MultiPlayer(c.theme, c.track);
  RaceValues v;
  v.aiCanMove = false;  // both trains stand: the gap stays as set
  v.shieldDuration = 5;
  OpenStraightRace(v);
  MoveTrain(race().AllAICoasters(), head().distanceTravelled + c.aiAhead);
  GameManager::Instance->m_GameState = e_GameState::GamePlay;
  std::vector<float> decisions;  // seconds after the race began
  bool was = false;
  for (int f = 1; f <= 700; ++f) {
    Frames(1);
    if (race().ActivateShield() && !was) decisions.push_back(f * frameTime_);
    was = race().ActivateShield();
  }
  if (!c.decides) {
    EXPECT_TRUE(decisions.empty()) << decisions.size() << " decisions, the first at " << decisions[0];
    return;
  }
  ASSERT_EQ(decisions.size(), 2u);
  EXPECT_NEAR(decisions[0], 3.0f, 0.03f);
  EXPECT_NEAR(decisions[1] - decisions[0], 5.0f + 3.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, AIPowerUps,
    ::testing::Values(PowerUpCase{"TenAhead", 1, 1, 10, true}, PowerUpCase{"TenBehind", 2, 0, -10, true},
                      PowerUpCase{"NineteenAhead", 0, 1, 19.5f, true},
                      PowerUpCase{"TwentyFiveAhead", 1, 1, 25, false},
                      PowerUpCase{"FirstTrackOfTheFirstTheme", 0, 0, 10, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace race_test
