// The AI head car's sensor zones, through the real physics: what each zone
// sees, how obstacles are counted, and the steering they cause.
#include "CarFixture.h"

#include "platform/physics/BoxCollider.h"
#include "race/AIBehavior.h"
#include "race/TriggerCheck.h"

namespace race_test {
namespace {

class SensorTest : public CarTest {
 protected:
  // The AI's head car at distance 10 of a straight track along +z, sensors on.
  PathFollower* AIHead(float speed = 0) {
    PathFollower* car = Car(true, StraightTrack(), 10, speed);
    car->Is_AICoaster = true;
    car->_gTriggersObj->SetActive(true);
    return car;
  }
  // A unit cube volume `ahead` units in front of the AI head car's start.
  GameObject* Volume(float lateral, float height, float ahead, const char* tag = "Obstacle") {
    GameObject* go = scene().CreateObject(std::string(tag) + "Volume");
    go->tag = tag;
    go->transform().SetPosition({lateral, height, 10 + ahead});
    go->AddComponent<BoxCollider>()->SetTrigger(true);
    return go;
  }
};

struct SeenCase {
  const char* label;
  friend void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.label; }
  float lateral, height, ahead;
  const char* tag;
  bool front, left, right;
};

class SensorZones : public SensorTest, public ::testing::WithParamInterface<SeenCase> {};

TEST_P(SensorZones, SeeObstaclesAheadAndToEachSide) {
  const SeenCase& c = GetParam();
  Load();
  PathFollower* car = AIHead();
  Volume(c.lateral, c.height, c.ahead, c.tag);
  Frames(5);
  EXPECT_EQ(car->Is_FrontHit, c.front);
  EXPECT_EQ(car->Is_LeftHit, c.left);
  EXPECT_EQ(car->Is_RightHit, c.right);
  EXPECT_EQ(car->_iFrontObsCount, c.front ? 1 : 0);
  EXPECT_EQ(car->_iLeftObsCount, c.left ? 1 : 0);
  EXPECT_EQ(car->_iRightObsCount, c.right ? 1 : 0);
  // Down zones see obstacles but change nothing.
  EXPECT_FALSE(car->Is_DownHit);
  EXPECT_EQ(car->_iDownObsCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AI, SensorZones,
    ::testing::Values(SeenCase{"Centre4Ahead", 0, 0.5f, 4, "Obstacle", true, false, false},
                      SeenCase{"Centre8Ahead", 0, 0.5f, 8, "Obstacle", true, false, false},
                      SeenCase{"Left6Ahead", -1.5f, 0.5f, 6, "Obstacle", false, true, false},
                      SeenCase{"Right6Ahead", 1.5f, 0.5f, 6, "Obstacle", false, false, true},
                      SeenCase{"OffRight6Ahead", 0.8f, 0.5f, 6, "Obstacle", true, false, true},
                      SeenCase{"Centre12Ahead", 0, 0.5f, 12, "Obstacle", false, false, false},
                      SeenCase{"Centre2Ahead", 0, 0.5f, 2, "Obstacle", false, false, false},
                      SeenCase{"BelowAhead", 0, -1.0f, 6, "Obstacle", false, false, false},
                      SeenCase{"CoinAhead", 0, 0.5f, 6, "Coin", false, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Two obstacles in the left zone: one leaving keeps the flag, the second clears it.
TEST_F(SensorTest, LeftFlagStaysUntilTheLastObstacleLeaves) {
  Load();
  PathFollower* car = AIHead();
  GameObject* a = Volume(-1.5f, 0.5f, 5);
  GameObject* b = Volume(-1.5f, 0.5f, 7);
  Frames(3);
  EXPECT_TRUE(car->Is_LeftHit);
  EXPECT_EQ(car->_iLeftObsCount, 2);
  a->transform().SetPosition({-50, 0, 0});
  Frames(3);
  EXPECT_TRUE(car->Is_LeftHit);
  EXPECT_EQ(car->_iLeftObsCount, 1);
  b->transform().SetPosition({-50, 0, 0});
  Frames(3);
  EXPECT_FALSE(car->Is_LeftHit);
  EXPECT_EQ(car->_iLeftObsCount, 0);
}

struct GoneCase {
  const char* label;
  friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.label; }
  std::function<void(GameObject&)> remove;
};

class ObstacleGone : public SensorTest, public ::testing::WithParamInterface<GoneCase> {};

// An obstacle switched off inside a zone sends no exit; the zone lets it go
// anyway, so the AI does not steer for the rest of the race.
TEST_P(ObstacleGone, InsideAZoneIsLetGo) {
  Load();
  PathFollower* car = AIHead();
  GameObject* obstacle = Volume(0, 0.5f, 5);
  Frames(3);
  ASSERT_TRUE(car->Is_FrontHit);
  GetParam().remove(*obstacle);
  Frames(3);
  EXPECT_FALSE(car->Is_FrontHit);
  EXPECT_EQ(car->_iFrontObsCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AI, ObstacleGone,
    ::testing::Values(GoneCase{"ColliderOff", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }},
                      GoneCase{"Deactivated", [](GameObject& o) { o.SetActive(false); }},
                      GoneCase{"Destroyed", [](GameObject& o) { Destroy(&o); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Switching the sensors off (the AI's finish entry) forgets what they counted.
TEST_F(SensorTest, SensorsSwitchedOffForgetTheirObstacles) {
  Load();
  PathFollower* car = AIHead();
  Volume(0, 0.5f, 5);
  Frames(3);
  ASSERT_TRUE(car->Is_FrontHit);
  car->_gTriggersObj->SetActive(false);
  EXPECT_FALSE(car->Is_FrontHit);
  EXPECT_EQ(car->_iFrontObsCount, 0);
  car->_gTriggersObj->SetActive(true);
  Frames(3);
  EXPECT_TRUE(car->Is_FrontHit);
  EXPECT_EQ(car->_iFrontObsCount, 1);
}

// Running at base speed past an obstacle off to its right, the AI's head car
// tips to its left while the obstacle crosses the zone, and straightens out
// a second after it has left.
TEST_F(SensorTest, AIHeadCarLeansAwayFromAnObstacleOnItsRight) {
  Load();
  PathFollower* car = AIHead(10);
  car->gameObject().GetComponent<AIBehavior>()->SetEnabled(true);
  Volume(1.5f, 0.5f, 12);
  Seconds(0.8f);
  EXPECT_TRUE(car->Is_RightHit);
  EXPECT_GT(car->changevalue, 20);
  EXPECT_LT(car->Mainchildobj->transform().up().x, -0.1f);
  Seconds(1.2f);
  EXPECT_FALSE(car->Is_RightHit);
  EXPECT_EQ(car->changevalue, 0);
}

}  // namespace
}  // namespace race_test
