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
  RaceState::Current().IsinMagnet = c.playerMagnet;
  RaceState::Current().IsAI_inMagnet = c.aiMagnet;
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

// A coin that started while no magnet was on is pulled once the race's magnet
// starts and stays where it is once it ends.
TEST_F(TriggerTest, CoinsFollowTheRacesMagnetAsItStartsAndEnds) {
  Load();
  Playercontroller& race = Race(true);
  GameObject* car = scene().CreateObject("Head");
  car->transform().SetPosition({3, 1, 10});
  GameObject* coin = scene().CreateObject("Coin");
  coin->transform().SetPosition({3, 1, 14});
  coin->AddComponent<CoasterTrigger>()->currenttriggertype = Triggertype::Coin;
  CoasterTrigger::SetPlayerAction.Invoke(car);
  auto gap = [&] { return glm::distance(coin->transform().position(), car->transform().position()); };
  Frames(2);
  ASSERT_FLOAT_EQ(gap(), 4);
  race.EnableMagnet();
  Frames(1);
  const float pulled = gap();
  EXPECT_LT(pulled, 3.9f);
  race.DisableMagnet();
  Frames(2);
  EXPECT_FLOAT_EQ(gap(), pulled);
}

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
// collider on, and still hits the player's train behind.
TEST_F(TriggerTest, UnshieldedAIHitLeavesTheObstacleForThePlayer) {
  Load();
  PathCreator* track = StraightTrack();
  Race(true);
  CoasterTrigger* obstacle = Trigger(track, Triggertype::Obstacle, "Obstacle", 10);
  const Vec3 at = obstacle->transform().position();
  int collapsed = 0, knocked = 0;
  Count(CoasterTrigger::AIcollapsedaction, collapsed);
  Component* listener = scene().CreateObject("Listener")->AddComponent<EntryRecorder>();
  PathFollower::Mastercollapsedaction.Add(listener, "count", [&knocked] { ++knocked; });
  AIHead(track, 6, 10);
  Seconds(0.6f);
  EXPECT_EQ(collapsed, 1);
  EXPECT_TRUE(obstacle->gameObject().activeSelf());
  EXPECT_TRUE(obstacle->gameObject().GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(obstacle->gameObject().GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(obstacle->transform().position(), at);
  PlayerHead(track, 6, 10);
  Seconds(0.6f);
  EXPECT_EQ(knocked, 1);
  EXPECT_EQ(collapsed, 1);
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
  RaceState::Current().IsAI_inShield = true;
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

// The player's head car passes its finish entry first: the AI's finish entry
// behind it leaves the win with the player, and the AI's train still runs
// out with the trigger's final lean, its head car no longer looking for obstacles.
TEST_F(TriggerTest, AIsFinishEntryAfterThePlayersLeavesThePlayerWinning) {
  Load();
  PathCreator* track = StraightTrack();
  Playercontroller& race = Race(true);
  CoasterTrigger* entry = Trigger(track, Triggertype::FinishEntry, "Finish_Entry", 12);
  entry->_fRotation = 7;
  PlayerHead(track, 8, 10);
  PathFollower* head = AIHead(track, 4, 10);
  PathFollower* trailer = AITrailer(track, 3.25f, 10);
  race.AdoptTrain(RaceSide::AI, {head, trailer});
  head->_gTriggersObj->SetActive(true);
  Seconds(0.5f);
  ASSERT_TRUE(race.IsPlayerReached());
  EXPECT_TRUE(race.IsPlayerWin());
  EXPECT_FALSE(head->SlowDownAICoaster);
  Seconds(0.5f);
  EXPECT_TRUE(race.IsPlayerWin());
  EXPECT_FALSE(race.IsAIReached());
  EXPECT_FALSE(head->_gTriggersObj->activeSelf());
  for (PathFollower* car : {head, trailer}) {
    EXPECT_TRUE(car->SlowDownAICoaster);
    EXPECT_FLOAT_EQ(car->FinalRot, 7);
  }
}

// The AI first takes the win away from a player who has not arrived yet.
TEST_F(TriggerTest, AIsFinishEntryFirstTakesTheWin) {
  Load();
  PathCreator* track = StraightTrack();
  Playercontroller& race = Race(true);
  Trigger(track, Triggertype::FinishEntry, "Finish_Entry", 12);
  PathFollower* head = AIHead(track, 8, 10);
  race.AdoptTrain(RaceSide::AI, {head});
  PlayerHead(track, 4, 10);
  Seconds(0.5f);
  EXPECT_TRUE(race.IsAIReached());
  EXPECT_FALSE(race.IsPlayerWin());
  Seconds(0.5f);
  EXPECT_TRUE(race.IsPlayerReached());
  EXPECT_FALSE(race.IsPlayerWin());
}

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
