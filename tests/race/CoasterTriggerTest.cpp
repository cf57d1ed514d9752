// Track triggers met by the AI's train, the magnet pull and the race-start
// hooks that tell every trigger which cars race.
#include "TriggerFixture.h"

#include "platform/physics/Rigidbody.h"

namespace race_test {
namespace {

// ---- magnet -----------------------------------------------------------------------

struct MagnetCase {
  const char* label;
  friend void PrintTo(const MagnetCase& c, std::ostream* os) { *os << c.label; }
  Triggertype type;
  float distance;   // from the coin to the magnetised head car, units
  bool playerMagnet, aiMagnet;
  bool carIsAI;     // the car near the coin is the AI's
  bool pulled;
};

class MagnetPull : public TriggerTest, public ::testing::WithParamInterface<MagnetCase> {};

TEST_P(MagnetPull, PullsCoinsStrictlyInsideFiveUnits) {
  const MagnetCase& c = GetParam();
  Load();
  GameObject* car = scene().CreateObject("Head");
  car->transform().SetPosition({3, 1, 10});
  GameObject* coin = scene().CreateObject("Coin");
  coin->transform().SetPosition({3, 1, 10 + c.distance});
  coin->AddComponent<CoasterTrigger>()->currenttriggertype = c.type;
  (c.carIsAI ? CoasterTrigger::SetAIAction : CoasterTrigger::SetPlayerAction).Invoke(car);
  Playercontroller::IsinMagnet = c.playerMagnet;
  Playercontroller::IsAI_inMagnet = c.aiMagnet;
  Frames(1);
  const float now = glm::distance(coin->transform().position(), car->transform().position());
  if (c.pulled) {
    EXPECT_LT(now, c.distance - 0.1f);
  } else {
    EXPECT_FLOAT_EQ(now, c.distance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Coins, MagnetPull,
    ::testing::Values(MagnetCase{"PlayerAt4_9", Triggertype::Coin, 4.9f, true, false, false, true},
                      MagnetCase{"PlayerAt5", Triggertype::Coin, 5.0f, true, false, false, false},
                      MagnetCase{"AIAt4_9", Triggertype::Coin, 4.9f, false, true, true, true},
                      MagnetCase{"AIAt5", Triggertype::Coin, 5.0f, false, true, true, false},
                      MagnetCase{"NoMagnet", Triggertype::Coin, 2.0f, false, false, false, false},
                      MagnetCase{"OtherTrainsMagnet", Triggertype::Coin, 2.0f, false, true, false, false},
                      MagnetCase{"NotACoin", Triggertype::Magnet, 2.0f, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- race-start hooks ------------------------------------------------------------------

// Each trigger registers with itself as owner: once its scene is gone, a later
// race's raise reaches only the triggers of the scene that runs.
TEST_F(TriggerTest, StartHooksReachOnlyTheRunningScenesTriggers) {
  engine_.scenes().Register("First", [](Scene& s) {
    s.CreateObject("Coin")->AddComponent<CoasterTrigger>()->currenttriggertype = Triggertype::Coin;
  });
  engine_.scenes().Register("Second", [](Scene& s) {
    s.CreateObject("Coin")->AddComponent<CoasterTrigger>()->currenttriggertype = Triggertype::Coin;
  });
  engine_.scenes().LoadImmediately("First");
  Ref<CoasterTrigger> earlier = scene().FindObjectOfType<CoasterTrigger>();
  ASSERT_TRUE(earlier);
  engine_.scenes().LoadImmediately("Second");
  Ref<CoasterTrigger> later = scene().FindObjectOfType<CoasterTrigger>();
  EXPECT_FALSE(earlier);

  GameObject* player = scene().CreateObject("Head");
  GameObject* ai = scene().CreateObject("AIHead");
  CoasterTrigger::SetPlayerAction.Invoke(player);
  CoasterTrigger::SetAIAction.Invoke(ai);
  EXPECT_EQ(later->PlayerObj.get(), player);
  EXPECT_EQ(later->AIObj.get(), ai);
  EXPECT_EQ(CoasterTrigger::SetPlayerAction.HandlerCount(), 1u);
  EXPECT_EQ(CoasterTrigger::SetAIAction.HandlerCount(), 1u);
}

// ---- the AI's head car --------------------------------------------------------------------

// Without its shield the AI loses a car; the obstacle stays where it is, its
// collider on, for the player's train behind.
TEST_F(TriggerTest, UnshieldedAIHitLeavesTheObstacleStanding) {
  Load();
  PathCreator* track = StraightTrack();
  CoasterTrigger* obstacle = Trigger(track, Triggertype::Obstacle, "Obstacle", 10);
  const Vec3 at = obstacle->transform().position();
  int collapsed = 0;
  Count(CoasterTrigger::AIcollapsedaction, collapsed);
  AIHead(track, 5, 10);
  Seconds(1.5f);
  EXPECT_EQ(collapsed, 1);
  EXPECT_TRUE(obstacle->gameObject().activeSelf());
  EXPECT_TRUE(obstacle->gameObject().GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(obstacle->gameObject().GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(obstacle->transform().position(), at);
}

// With its shield up the AI throws the obstacle off (it flies), loses no car,
// and the thrown obstacle switches itself off 5 s later.
TEST_F(TriggerTest, ShieldedAIThrowsTheObstacleOff) {
  Load();
  PathCreator* track = StraightTrack();
  CoasterTrigger* obstacle = Trigger(track, Triggertype::Obstacle, "Obstacle", 10);
  const Vec3 start = obstacle->transform().position();
  int collapsed = 0;
  Count(CoasterTrigger::AIcollapsedaction, collapsed);
  Playercontroller::IsAI_inShield = true;
  AIHead(track, 8, 10);
  Seconds(0.5f);
  auto* body = obstacle->gameObject().GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  EXPECT_EQ(collapsed, 0);
  EXPECT_TRUE(obstacle->gameObject().GetComponent<BoxCollider>()->enabled());
  Seconds(1);
  EXPECT_GT(glm::distance(obstacle->transform().position(), start), 2.0f);
  Seconds(3.2f);
  EXPECT_TRUE(obstacle->gameObject().activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(obstacle->gameObject().activeSelf());
}

struct AIFinishCase {
  const char* label;
  friend void PrintTo(const AIFinishCase& c, std::ostream* os) { *os << c.label; }
  bool playerReachedFirst;
  bool aiReached, playerWin;  // expected after the AI's finish entry
};

class AIFinishEntry : public TriggerTest, public ::testing::WithParamInterface<AIFinishCase> {};

// The AI's finish entry takes the win from the player only when it comes
// first; either way the AI's train runs out with the trigger's final lean and
// its head car stops looking for obstacles.
TEST_P(AIFinishEntry, DecidesTheWinOnlyWhenFirst) {
  const AIFinishCase& c = GetParam();
  Load();
  PathCreator* track = StraightTrack();
  Playercontroller& race = Race();
  race.IsPlayerReached = c.playerReachedFirst;
  race.IsPlayerWin = c.playerReachedFirst;
  Trigger(track, Triggertype::FinishEntry, "Finish_Entry", 10)->_fRotation = 7;
  PathFollower* head = AIHead(track, 8, 10);
  PathFollower* trailer = AITrailer(track, 7.25f, 10);
  race.AllAICoasters = {head, trailer};
  head->_gTriggersObj->SetActive(true);
  Seconds(0.5f);
  EXPECT_EQ(race.IsAIReached, c.aiReached);
  EXPECT_EQ(race.IsPlayerWin, c.playerWin);
  EXPECT_FALSE(head->_gTriggersObj->activeSelf());
  for (PathFollower* car : {head, trailer}) {
    EXPECT_TRUE(car->SlowDownAICoaster);
    EXPECT_FLOAT_EQ(car->FinalRot, 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Race, AIFinishEntry,
                         ::testing::Values(AIFinishCase{"AfterThePlayer", true, false, true},
                                           AIFinishCase{"BeforeThePlayer", false, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct AIPickupCase {
  const char* label;
  friend void PrintTo(const AIPickupCase& c, std::ostream* os) { *os << c.label; }
  Triggertype type;
  bool hidden;        // the pickup is gone after the AI passed
  int aiCars, aiMagnets;  // AddAITraileraction and EnableAIMagnetaction raises
};

class AIPickup : public TriggerTest, public ::testing::WithParamInterface<AIPickupCase> {};

// What the AI's head car takes: an extra car stays for the player; a coin and a
// magnet are gone (the coin is not counted for the player).
TEST_P(AIPickup, TakesWhatItsKindGives) {
  const AIPickupCase& c = GetParam();
  Load();
  PathCreator* track = StraightTrack();
  CoasterTrigger* pickup = Trigger(track, c.type, c.type == Triggertype::Coin ? "Coin" : "Untagged", 10);
  int cars = 0, magnets = 0, coins = 0;
  Count(Playercontroller::AddAITraileraction, cars);
  Count(Playercontroller::EnableAIMagnetaction, magnets);
  Count(UImanager::Coincollected, coins);
  AIHead(track, 8, 10);
  Seconds(0.5f);
  EXPECT_EQ(!pickup->gameObject().activeSelf(), c.hidden);
  EXPECT_EQ(cars, c.aiCars);
  EXPECT_EQ(magnets, c.aiMagnets);
  EXPECT_EQ(coins, 0);
}

INSTANTIATE_TEST_SUITE_P(Pickups, AIPickup,
                         ::testing::Values(AIPickupCase{"Coaster", Triggertype::Coaster, false, 1, 0},
                                           AIPickupCase{"Coin", Triggertype::Coin, true, 0, 0},
                                           AIPickupCase{"Magnet", Triggertype::Magnet, true, 0, 1},
                                           AIPickupCase{"Booster", Triggertype::Booster, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// An AI trailer's collider is untagged: it takes nothing.
TEST_F(TriggerTest, AITrailerTakesNothing) {
  Load();
  PathCreator* track = StraightTrack();
  CoasterTrigger* coin = Trigger(track, Triggertype::Coin, "Coin", 10);
  AITrailer(track, 8, 10);
  Seconds(0.5f);
  EXPECT_TRUE(coin->gameObject().activeSelf());
}

}  // namespace
}  // namespace race_test
