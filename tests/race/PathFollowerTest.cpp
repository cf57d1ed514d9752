// The coaster car: moving along the track, leaning, trailing, collapsing and
// resetting, shields and the ghost look.
#include "CarFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace race_test {
namespace {

Quat BodyLean(const PathFollower& car) { return car.Mainchildobj->transform().localRotation(); }

// From 20 degrees off, the head car closes 5 % of what is left each frame:
// 20 x 0.95^58 = 1.02, 20 x 0.95^59 = 0.97.
TEST_F(CarTest, HeadCarLeanIsWithinOneDegreeAfter59Frames) {
  Load();
  Race(true);
  PathFollower* car = Car(true, StraightTrack(), 10);
  car->changevalue = 20;
  const Quat target = AngleAxis(20, -kVecForward);
  Frames(58);
  EXPECT_GT(AngleBetween(BodyLean(*car), target), 1.0f);
  Frames(1);
  EXPECT_LT(AngleBetween(BodyLean(*car), target), 1.0f);
  EXPECT_NEAR(AngleBetween(BodyLean(*car), target), 20 * std::pow(0.95f, 59), 0.01f);
}

struct LeanCase {
  const char* label;
  friend void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.label; }
  bool ai;
  bool raceLive;       // a race controller exists
  bool canPlayerMove;  // its _canPlayerMove
  int side;            // +1 the body tips to the car's right, -1 to its left, 0 upright
};

class HeadCarLean : public CarTest, public ::testing::WithParamInterface<LeanCase> {};

// The same positive lean tips the player's head car right and the AI's left;
// the player's lean needs a race in which the player may move, the AI's does not.
TEST_P(HeadCarLean, LeansToItsSide) {
  const LeanCase& c = GetParam();
  Load();
  if (c.raceLive) Race(c.canPlayerMove);
  PathFollower* car = Car(true, StraightTrack(), 10);
  car->Is_AICoaster = c.ai;
  car->changevalue = 20;
  Frames(120);
  const float tip = car->Mainchildobj->transform().up().x;  // the track runs along +z
  if (c.side == 0) {
    EXPECT_NEAR(tip, 0, 1e-4f);
  } else {
    EXPECT_NEAR(tip, c.side * std::sin(20 * kDeg2Rad), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cars, HeadCarLean,
                         ::testing::Values(LeanCase{"Player", false, true, true, +1},
                                           LeanCase{"PlayerHeld", false, true, false, 0},
                                           LeanCase{"PlayerNoRace", false, false, false, 0},
                                           LeanCase{"AI", true, true, false, -1},
                                           LeanCase{"AINoRace", true, false, false, -1}),
                         [](const auto& info) { return std::string(info.param.label); });

struct BlendCase {
  const char* label;
  friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.label; }
  bool ai;
  bool slowedAI;  // the AI passed its finish entry
  float factor;   // share of the remaining lean closed per frame
};

class TrailerLean : public CarTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(TrailerLean, FollowsTheBodyOfTheCarInFront) {
  const BlendCase& c = GetParam();
  Load();
  Race(true);
  PathCreator* track = StraightTrack();
  PathFollower* head = Car(true, track, 10);
  PathFollower* trailer = Car(false, track, 9.25f);
  head->SetEnabled(false);  // the front body holds still at its lean
  head->Mainchildobj->transform().SetLocalRotation(AngleAxis(20, kVecForward));
  trailer->Mastercoaster = head->Mainchildobj;
  trailer->CurrentLookAtObj = head->RotRef;
  trailer->Is_AICoaster = c.ai;
  trailer->SlowDownAICoaster = c.slowedAI;
  Frames(10);
  EXPECT_NEAR(AngleBetween(BodyLean(*trailer), BodyLean(*head)), 20 * std::pow(1 - c.factor, 10), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cars, TrailerLean,
                         ::testing::Values(BlendCase{"Player", false, false, 0.175f},
                                           BlendCase{"AI", true, false, 0.175f},
                                           BlendCase{"AISlowedDown", true, true, 0.0175f}),
                         [](const auto& info) { return std::string(info.param.label); });

// After the finish entry the player's head car takes FinalRot about the
// forward axis, though it leaned about the backward axis before.
TEST_F(CarTest, AfterFinishEntryHeadCarLeansToFinalRotAboutForwardAxis) {
  Load();
  Race(true);
  PathFollower* car = Car(true, StraightTrack(), 10);
  car->changevalue = 20;
  Frames(150);
  ASSERT_GT(car->Mainchildobj->transform().up().x, 0.3f);  // tipped right
  RaceState::Current().SlowDownCoaster = true;
  car->FinalRot = 10;
  Frames(200);
  EXPECT_LT(AngleBetween(BodyLean(*car), AngleAxis(10, kVecForward)), 0.01f);
  EXPECT_LT(car->Mainchildobj->transform().up().x, -0.15f);  // now tipped left
}

struct MoveCase {
  const char* label;
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.label; }
  float speed;
  float headingLag;  // degrees the car may trail the turning heading
};

class CarMovement : public CarTest, public ::testing::WithParamInterface<MoveCase> {};

// A car runs `speed` units a second along the spline and turns toward the
// spline's heading; at speed 0 it keeps its place but still turns and leans.
TEST_P(CarMovement, RunsBySpeedTurnsAndLeans) {
  const MoveCase& c = GetParam();
  Load();
  Race(true);
  PathCreator* track = CurvedTrack();
  PathFollower* car = Car(true, track, 20, c.speed);
  car->transform().SetRotation(kQuatIdentity);  // facing +z, away from the curve's heading
  car->changevalue = 15;
  Frames(60);
  const float d = 20 + c.speed;
  const VertexPath& path = track->path();
  EXPECT_NEAR(car->distanceTravelled, d, 1e-3f);
  EXPECT_LT(glm::distance(car->transform().position(), path.GetPointAtDistance(d)), 1e-3f);
  EXPECT_LT(AngleBetween(car->transform().rotation(), path.GetRotationAtDistance(d)), c.headingLag);
  EXPECT_NEAR(AngleBetween(BodyLean(*car), kQuatIdentity), 15 * (1 - std::pow(0.95f, 60)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cars, CarMovement, ::testing::Values(MoveCase{"Stopped", 0, 0.05f}, MoveCase{"Running", 6, 1.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

// A trailer's Root takes only the yaw toward the car in front; a head car's
// Root is left alone.
TEST_F(CarTest, TrailerRootYawsTowardCarInFront) {
  Load();
  Race(true);
  PathCreator* track = CurvedTrack();
  PathFollower* head = Car(true, track, 30);
  PathFollower* trailer = Car(false, track, 29.25f);
  trailer->Mastercoaster = head->Mainchildobj;
  trailer->CurrentLookAtObj = head->RotRef;
  // Turn the trailer's track frame off the curve so that the yaw has work to do.
  trailer->transform().SetRotation(trailer->transform().rotation() * Euler(0, -12, 0));
  Frames(1);
  const Vec3 euler = trailer->Root->transform().localEulerAngles();
  EXPECT_NEAR(euler.x, 0, 1e-3f);
  EXPECT_NEAR(euler.z, 0, 1e-3f);
  const Vec3 aim = head->RotRef->transform().position() - trailer->RootDummy->transform().position();
  const Vec3 facing = trailer->Root->transform().forward();
  EXPECT_LT(Angle(Vec3(facing.x, 0, facing.z), Vec3(aim.x, 0, aim.z)), 0.5f);
  EXPECT_LT(Angle(trailer->RootDummy->transform().forward(), aim), 0.05f) << "the dummy points at it";
  EXPECT_LT(Angle(trailer->RootDummy->transform().up(), kVecUp), 90.0f) << "upright";
  const Vec3 headRoot = head->Mainchildobj->transform().GetChild(0)->localEulerAngles();
  EXPECT_EQ(headRoot, Vec3(0));
}

Vec3 RiderWorld(const PathFollower& car, size_t i) { return car.characters[i]->transform().position(); }

// Collapse: riders thrown (first to the right, the others to the left), the
// car thrown up, no movement; 3 s later the car is parked: inactive at the
// origin with distance 0 and its riders back in their seats.
TEST_F(CarTest, CollapseThrowsRidersAndParksTheCarThreeSecondsLater) {
  Load();
  Race(true);
  PathFollower* car = Car(true, StraightTrack(), 10, 5);
  // A third rider behind the two of the template.
  GameObject* extra = scene().CreateObject("Rider_2", car->characters[0]->transform().parent());
  extra->transform().SetLocalPosition({0, 0.4f, -0.25f});
  car->characters.push_back(extra->AddComponent<Animator>());
  Frames(2);
  const std::vector<Vec3> seats = car->Initialcharapositions;
  ASSERT_EQ(seats.size(), 3u);
  const Vec3 right = car->transform().right();
  const Vec3 carBefore = car->transform().position();
  const float distanceBefore = car->distanceTravelled;
  std::vector<Vec3> before;
  for (size_t i = 0; i < 3; ++i) before.push_back(RiderWorld(*car, i));

  car->Collapsecoaster();
  Seconds(0.3f);
  EXPECT_TRUE(car->isdestroyed);
  EXPECT_EQ(car->distanceTravelled, distanceBefore);
  EXPECT_GT(car->transform().position().y, carBefore.y + 0.5f);
  const float sides[] = {+1, -1, -1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(car->characters[i]->enabled()) << "rider " << i;
    const float sideways = glm::dot(RiderWorld(*car, i) - before[i], right);
    EXPECT_GT(sideways * sides[i], 0.3f) << "rider " << i;
  }

  Seconds(1.7f);
  car->Collapsecoaster();  // already thrown: changes nothing
  Seconds(0.9f);  // 2.9 s after the collapse
  EXPECT_TRUE(car->gameObject().activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(car->gameObject().activeSelf());
  EXPECT_FALSE(car->isdestroyed);
  EXPECT_EQ(car->distanceTravelled, 0);
  EXPECT_EQ(car->transform().position(), Vec3(0));
  EXPECT_EQ(car->transform().rotation(), kQuatIdentity);
  EXPECT_TRUE(car->gameObject().GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(car->gameObject().GetComponent<BoxCollider>()->enabled());
  for (size_t i = 0; i < 3; ++i) {
    const Transform& rider = car->characters[i]->transform();
    EXPECT_LT(glm::distance(rider.localPosition(), seats[i]), 1e-4f) << "rider " << i;
    EXPECT_LT(AngleBetween(rider.localRotation(), Euler(car->Initialchararptations[i])), 0.01f) << "rider " << i;
    EXPECT_EQ(rider.gameObject().GetComponent<Rigidbody>(), nullptr) << "rider " << i;
    EXPECT_TRUE(car->characters[i]->enabled()) << "rider " << i;
  }

  // Back on the track as a pooled car, it stays there.
  car->gameObject().SetActive(true);
  Seconds(3.0f);
  EXPECT_TRUE(car->gameObject().activeSelf());
  EXPECT_FALSE(car->isdestroyed);
}

struct GhostCase {
  const char* label;
  friend void PrintTo(const GhostCase& c, std::ostream* os) { *os << c.label; }
  bool liveRace;
  e_GameState state;
  bool ghostShown;
};

class GhostLook : public CarTest, public ::testing::WithParamInterface<GhostCase> {};

TEST_P(GhostLook, ChangesOnlyInGamePlay) {
  const GhostCase& c = GetParam();
  Load();
  GameManager state;
  state.m_GameState = c.state;
  if (c.liveRace) GameManager::Instance = &state;
  PathFollower* car = Car(false, StraightTrack(), 10);
  car->EnableGhost(true);
  EXPECT_EQ(car->GhostShader->activeSelf(), c.ghostShown);
  EXPECT_EQ(car->NormalShader->activeSelf(), !c.ghostShown);
  car->EnableGhost(false);
  EXPECT_FALSE(car->GhostShader->activeSelf());
  EXPECT_TRUE(car->NormalShader->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cars, GhostLook,
                         ::testing::Values(GhostCase{"NoRace", false, e_GameState::GamePlay, false},
                                           GhostCase{"Init", true, e_GameState::Init, false},
                                           GhostCase{"GamePlay", true, e_GameState::GamePlay, true},
                                           GhostCase{"LC", true, e_GameState::LC, false},
                                           GhostCase{"LF", true, e_GameState::LF, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Both shields last the race controller's shield duration.
TEST_F(CarTest, ShieldsHideAfterTheShieldDuration) {
  Load();
  Race(true)._fShieldDuration = 2;
  PathCreator* track = StraightTrack();
  PathFollower* player = Car(true, track, 10);
  PathFollower* ai = Car(true, track, 12);
  ai->Is_AICoaster = true;
  player->EnableShield();
  ai->EnableAIShield();
  Seconds(1.9f);
  EXPECT_TRUE(player->_gShieldObj->activeSelf());
  EXPECT_TRUE(ai->_gShieldObj->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(player->_gShieldObj->activeSelf());
  EXPECT_FALSE(ai->_gShieldObj->activeSelf());
}

// Starting a car clears the race-wide flags, finds its light and switches it
// off on the AI's cars.
TEST_F(CarTest, StartClearsRaceFlagsAndDimsTheAILight) {
  Load();
  PathCreator* track = StraightTrack();
  PathFollower* player = Car(true, track, 10);
  PathFollower* ai = Car(true, track, 10);
  ai->Is_AICoaster = true;
  RaceState& race = RaceState::Current();
  race.Stopcoaster = true;
  race.SlowDownCoaster = true;
  race.SlowAI = true;
  race.StopAI = true;
  Frames(1);
  EXPECT_FALSE(PathFollower::Stopcoaster());
  EXPECT_FALSE(PathFollower::SlowDownCoaster());
  EXPECT_FALSE(PathFollower::SlowAI());
  EXPECT_FALSE(PathFollower::StopAI());
  ASSERT_TRUE(player->_gLight);
  ASSERT_TRUE(ai->_gLight);
  EXPECT_TRUE(player->_gLight->activeSelf());
  EXPECT_FALSE(ai->_gLight->activeSelf());
}

// A rebuilt spline puts the car at the distance closest to where it stands.
TEST_F(CarTest, RebuiltTrackMovesTheCarToItsClosestDistance) {
  Load();
  PathCreator* track = StraightTrack();
  PathFollower* car = Car(true, track, 20);
  Frames(1);
  track->SetBezierPath(BezierPath({{0, 0, -10}, {0, 0, 50}, {0, 0, 100}}));
  EXPECT_NEAR(car->distanceTravelled, 30, 0.01f);
}

}  // namespace
}  // namespace race_test
