// The shipped levels' obstacles, knock-over pieces and pickups against the
// real head car: upright it hits an obstacle, leaning toward it never helps, a
// firm lean away passes it; the pieces beside the track fall only to that
// lean; coins and extra cars on the track are taken at any lean.
#include "race/CarFixture.h"

#include <algorithm>

#include "platform/core/DataPath.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/LevelFile.h"

namespace race_test {
namespace {

// Counts the player's car entering its volume.
class HitRecorder : public Component {
 public:
  int hits = 0;
  void OnTriggerEnter(Collider& other) override { hits += other.CompareTag("Player") ? 1 : 0; }
};

struct LeanCase {
  const char* label;
  friend void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.label; }
  const char* level;
  const char* kind;  // the level's first trigger of this kind, or its first KnockOver piece
  float awayLean;    // degrees leaned away from an obstacle, toward a piece (negative: the other way)
  bool hit;
};

class ObstacleLean : public CarTest, public ::testing::WithParamInterface<LeanCase> {
 protected:
  // A volume with the level entry's cross-section beside a straight track at distance 20.
  GameObject* Place(PathCreator* track, float lateral, float height, const Vec3& size, const Vec3& center) {
    GameObject* go = scene().CreateObject("Thing");
    const VertexPath& path = track->path();
    const Quat q = path.GetRotationAtDistance(20);
    go->transform().SetPositionAndRotation(path.GetPointAtDistance(20) + q * Vec3(lateral, height, 0), q);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = center;
    return go;
  }
};

TEST_P(ObstacleLean, OnlyTheRightLeanPasses) {
  const LeanCase& c = GetParam();
  scenes::LevelFile level;
  std::string error;
  ASSERT_TRUE(scenes::LevelFile::Load(DataPath(std::string("levels/") + c.level + ".json"), level, error)) << error;
  Load();
  Race(true);
  PathCreator* track = StraightTrack();
  float side = 0;  // the obstacle's side: +1 right of the track
  GameObject* thing = nullptr;
  if (std::string(c.kind) == "KnockOver") {
    auto it = std::find_if(level.scenery.begin(), level.scenery.end(),
                           [](const auto& s) { return s.kind == "KnockOver"; });
    ASSERT_NE(it, level.scenery.end());
    side = it->lateral > 0 ? -1.0f : 1.0f;  // a piece lies opposite its obstacle
    thing = Place(track, it->lateral, 0, it->size, {0, it->size.y * 0.5f, 0});
  } else {
    auto it = std::find_if(level.triggers.begin(), level.triggers.end(),
                           [&](const auto& t) { return t.kind == c.kind; });
    ASSERT_NE(it, level.triggers.end());
    side = it->lateral >= 0 ? 1.0f : -1.0f;
    thing = Place(track, it->lateral, it->height, it->size, Vec3(0));
  }
  auto* recorder = thing->AddComponent<HitRecorder>();
  // A positive lean tips the car's top to the right.
  PathFollower* car = Car(true, track, 5, 0);
  car->changevalue = -side * c.awayLean;
  Seconds(3);  // the body settles into its lean
  car->speed = 10;
  Seconds(2.5f);
  EXPECT_EQ(recorder->hits > 0, c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ObstacleLean,
    ::testing::Values(LeanCase{"ObstacleUpright", "Sky_Level_1", "Obstacle", 0, true},
                      LeanCase{"ObstacleSmallLeanAway", "Sky_Level_1", "Obstacle", 20, true},
                      LeanCase{"ObstacleFirmLeanAway", "Sky_Level_1", "Obstacle", 50, false},
                      LeanCase{"ObstacleDeepLeanAway", "Candy_Level_3", "Obstacle", 65, false},
                      LeanCase{"ObstacleLeanToward", "Candy_Level_3", "Obstacle", -40, true},
                      LeanCase{"ObstacleFullLeanToward", "Candy_Level_3", "Obstacle", -70, true},
                      LeanCase{"PieceUpright", "Candy_Level_3", "KnockOver", 0, false},
                      LeanCase{"PieceFirmLeanTowardIt", "Candy_Level_3", "KnockOver", 50, true},
                      LeanCase{"CoinUpright", "Blue_Level_1", "Coin", 0, true},
                      LeanCase{"CoinFullLeanLeft", "Blue_Level_1", "Coin", 70, true},
                      LeanCase{"CoinFullLeanRight", "Blue_Level_1", "Coin", -70, true},
                      LeanCase{"ExtraCarFullLean", "Mountain_Level_2", "Coaster", 70, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace race_test
