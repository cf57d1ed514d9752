// What the cars meet on the track, through the real physics: a car runs
// along a straight track into trigger volumes.
#include "CarFixture.h"

#include <type_traits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/Camerahandler.h"
#include "race/CoasterCars.h"
#include "race/CoasterTrigger.h"
#include "race/FinishPointHandler.h"
#include "race/TrackFallHandler.h"
#include "race/UImanager.h"

namespace race_test {
namespace {

// Owns the test's hook handlers, so they go with the scene.
struct Listener : Component {};

class TrackVolumes : public CarTest {
 protected:
  void SetUp() override {
    CarTest::SetUp();
    Load();
    listener_ = scene().CreateObject("Listener")->AddComponent<Listener>();
    track_ = StraightTrack();
  }
  // A volume across the track `distance` units along it.
  GameObject* Volume(const char* tag, const char* name, float distance) {
    GameObject* go = scene().CreateObject(name);
    go->tag = tag;
    go->transform().SetPosition({0, 0.5f, distance});
    go->AddComponent<BoxCollider>()->SetTrigger(true);
    return go;
  }
  GameObject* Kind(Triggertype kind, float distance, const char* tag = "Untagged") {
    GameObject* go = Volume(tag, "Trigger", distance);
    go->AddComponent<CoasterTrigger>()->currenttriggertype = kind;
    return go;
  }
  // The player's head car (or a trailer) running from distance 5 at 10 units a second.
  PathFollower* PlayerCar(bool head = true) {
    PathFollower* car = Car(head, track_, 5, 10);
    car->gameObject().tag = "Player";
    return car;
  }
  // Counts raises of a hook without arguments.
  template <class Hook>
  int* Count(Hook& hook) {
    counts_.push_back(std::make_unique<int>(0));
    int* n = counts_.back().get();
    if constexpr (std::is_same_v<Hook, SingleHook<>>) {
      hook.Set(listener_, "count", [n] { ++*n; });
    } else {
      hook.Add(listener_, "count", [n] { ++*n; });
    }
    return n;
  }
  void Run() { Seconds(2); }  // the car covers 20 units

  Listener* listener_ = nullptr;
  PathCreator* track_ = nullptr;
  std::vector<std::unique_ptr<int>> counts_;
};

TEST_F(TrackVolumes, HeadCarCollectsACoinATrailerDoesNot) {
  Race(true);
  int* collected = Count(UImanager::Coincollected);
  GameObject* coin = Kind(Triggertype::Coin, 12, "Coin");
  PlayerCar(false);
  Run();
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(*collected, 0);
  PlayerCar(true);
  Run();
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(*collected, 1);
}

struct ObstacleCase {
  const char* label;
  bool shielded;
  friend void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.label; }
};

class ObstacleHit : public TrackVolumes, public ::testing::WithParamInterface<ObstacleCase> {};

// Unshielded, the hit knocks a car off; shielded, the obstacle flies off.
// Either way the obstacle hits only once.
TEST_P(ObstacleHit, HitsOnce) {
  Race(true);
  RaceState::Current().IsinShield = GetParam().shielded;
  int* knocks = Count(PathFollower::Mastercollapsedaction);
  GameObject* obstacle = Kind(Triggertype::Obstacle, 12, "Obstacle");
  const Vec3 start = obstacle->transform().position();
  PlayerCar(true);
  Run();
  RaceState::Current().IsinShield = false;
  EXPECT_EQ(*knocks, GetParam().shielded ? 0 : 1);
  EXPECT_FALSE(obstacle->GetComponent<BoxCollider>()->enabled());
  auto* body = obstacle->GetComponent<Rigidbody>();
  if (GetParam().shielded) {
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_GT(glm::distance(obstacle->transform().position(), start), 1.0f);
  } else {
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(obstacle->transform().position(), start);
  }
}

INSTANTIATE_TEST_SUITE_P(Track, ObstacleHit,
                         ::testing::Values(ObstacleCase{"Unshielded", false}, ObstacleCase{"Shielded", true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct EntryCase {
  const char* label;
  bool aiReachedFirst;
  bool playerWins;
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.label; }
};

class FinishEntry : public TrackVolumes, public ::testing::WithParamInterface<EntryCase> {};

// The finish entry starts the run-out with the level's final lean; the
// player wins it only ahead of the AI. The finish stops the train.
TEST_P(FinishEntry, StartsTheRunOutThenTheFinishStops) {
  Playercontroller& race = Race(true);
  if (GetParam().aiReachedFirst) race.ReachFinishEntry(RaceSide::AI);
  GameObject* trackObject = scene().CreateObject("Builder");
  auto* builder = trackObject->AddComponent<Pathhandler>();
  builder->_fFinalangle = -12;
  auto* finishPoint = scene().CreateObject("FinishPoint")->AddComponent<FinishPointHandler>();
  int* effects = Count(finishPoint->OnFinishEntry);
  int* finished = Count(Camerahandler::OnFinishReached);
  Volume("Finish_Entry", "FinishEntry", 10);
  Volume("Finish", "Finish", 20);
  PathFollower* head = PlayerCar(true);
  Seconds(1);
  EXPECT_TRUE(PathFollower::SlowDownCoaster());
  EXPECT_TRUE(race.IsPlayerReached());
  EXPECT_EQ(race.IsPlayerWin(), GetParam().playerWins);
  EXPECT_EQ(head->FinalRot, -12);
  EXPECT_EQ(*effects, 1);
  EXPECT_FALSE(PathFollower::Stopcoaster());
  Seconds(1.2f);
  EXPECT_TRUE(PathFollower::Stopcoaster());
  EXPECT_EQ(*finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Track, FinishEntry,
                         ::testing::Values(EntryCase{"AheadOfTheAI", false, true},
                                           EntryCase{"BehindTheAI", true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A side-view volume without a marker passes the zero vector and drops its
// track run at once.
TEST_F(TrackVolumes, SideViewWithoutMarkerPassesZeroAndDropsItsRun) {
  Race(true).Setspeed(6);
  std::vector<std::pair<Vec3, bool>> views;
  Camerahandler::EnableChangecameraview.Add(listener_, "view", [&](Vec3 p, bool on) { views.push_back({p, on}); });
  GameObject* pieceObject = scene().CreateObject("Piece");
  auto* piece = pieceObject->AddComponent<Rigidbody>();
  piece->isKinematic = true;
  auto* run = scene().CreateObject("Run")->AddComponent<TrackFallHandler>();
  run->TrackPieces.push_back(piece);
  Kind(Triggertype::Camera1, 10)->GetComponent<CoasterTrigger>()->FallTrack = run;
  PlayerCar(true);
  bool fellOnEntry = false;
  for (int f = 0; f < 60 && views.empty(); ++f) {
    Frames(1);
    fellOnEntry = !views.empty() && !piece->isKinematic;
  }
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].first, Vec3(0));
  EXPECT_TRUE(views[0].second);
  EXPECT_TRUE(fellOnEntry);
}

// The intro hold ends at its volume, which is then switched off.
TEST_F(TrackVolumes, StopIntroEndsTheHold) {
  Playercontroller& race = Race(true);
  race.Start_Intro();
  GameObject* volume = Volume("StopIntro", "StopIntro", 10);
  PlayerCar(true);
  Run();
  EXPECT_FALSE(race.IsIntro());
  EXPECT_FALSE(volume->activeSelf());
}

// An AI car shows its ghost look while it overlaps the player's train and
// stops at the finish.
TEST_F(TrackVolumes, AICarTurnsGhostOverThePlayersTrainAndStopsAtTheFinish) {
  Playercontroller& race = Race(true);
  GameManager state;
  state.m_GameState = e_GameState::GamePlay;
  GameManager::Instance = &state;
  PathFollower* player = Car(true, track_, 15, 0);
  player->gameObject().tag = "Player";
  PathFollower* ai = Car(true, track_, 5, 10);
  ai->Is_AICoaster = true;
  ai->Mainchildobj->layer = CoasterCars::kAITrainLayer;  // as the race marks the AI's cars
  race.AdoptTrain(RaceSide::AI, {ai});
  Volume("Finish", "Finish", 30);
  Seconds(1);  // the AI's body runs into the player's car at 15
  EXPECT_TRUE(ai->GhostShader->activeSelf());
  EXPECT_FALSE(ai->NormalShader->activeSelf());
  Seconds(0.5f);  // and out again
  EXPECT_FALSE(ai->GhostShader->activeSelf());
  EXPECT_TRUE(ai->NormalShader->activeSelf());
  EXPECT_FALSE(PathFollower::StopAI());
  Seconds(1.2f);
  EXPECT_TRUE(PathFollower::StopAI());
}

}  // namespace
}  // namespace race_test
