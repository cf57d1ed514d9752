// The shipped levels' obstacles, knock-over pieces and pickups against the
// real head car: upright it hits an obstacle, leaning toward it never helps, a
// moderate lean away (the level's 20 to 28 degrees) passes it; the pieces
// beside the track fall only to that lean; coins and extra cars on the track
// are taken at any lean.
#include "race/CarFixture.h"

#include <algorithm>
#include <sstream>

#include "platform/core/DataPath.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/LevelCheck.h"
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
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetCenter(center);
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
                      LeanCase{"ObstacleSmallLeanAway", "Sky_Level_1", "Obstacle", 6, true},
                      LeanCase{"ObstacleModerateLeanAway", "Sky_Level_1", "Obstacle", 20, false},
                      LeanCase{"HardObstacleUpright", "Candy_Level_3", "Obstacle", 0, true},
                      LeanCase{"HardObstacleSmallLeanAway", "Candy_Level_3", "Obstacle", 14, true},
                      LeanCase{"HardObstacleModerateLeanAway", "Candy_Level_3", "Obstacle", 28, false},
                      LeanCase{"ObstacleDeepLeanAway", "Candy_Level_3", "Obstacle", 65, false},
                      LeanCase{"ObstacleSmallLeanToward", "Candy_Level_3", "Obstacle", -10, true},
                      LeanCase{"ObstacleLeanToward", "Candy_Level_3", "Obstacle", -40, true},
                      LeanCase{"ObstacleFullLeanToward", "Candy_Level_3", "Obstacle", -75, true},
                      LeanCase{"PieceUpright", "Candy_Level_3", "KnockOver", 0, false},
                      LeanCase{"PieceModerateLeanTowardIt", "Candy_Level_3", "KnockOver", 28, true},
                      LeanCase{"CoinUpright", "Blue_Level_1", "Coin", 0, true},
                      LeanCase{"CoinFullLeanLeft", "Blue_Level_1", "Coin", 70, true},
                      LeanCase{"CoinFullLeanRight", "Blue_Level_1", "Coin", -70, true},
                      LeanCase{"ExtraCarFullLean", "Mountain_Level_2", "Coaster", 70, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Every obstacle of every shipped level where the level puts it, on the
// level's own track (its curves and slopes included), met by the real head
// car running at a steady lean: upright and leaning toward it the car hits
// it, leaning 28 degrees away (the most any level asks) it passes.
class ShippedObstacles : public CarTest, public ::testing::WithParamInterface<const char*> {
 protected:
  struct Volume {
    float distance, side;
    HitRecorder* hits;
  };

  // The level's track and a plain volume (no tag: the car only touches it) per obstacle.
  PathCreator* Build(const scenes::LevelFile& level, std::vector<Volume>& volumes) {
    std::vector<Vec3> points;
    for (const auto& c : level.track.containers) points.insert(points.end(), c.begin(), c.end());
    if (level.track.Isreverse) std::reverse(points.begin(), points.end());
    BezierPath bezier(points);
    bezier.SetGlobalNormalsAngle(level.track.globalangle);
    GameObject* go = scene().CreateObject("Track");
    auto* track = go->AddComponent<PathCreator>();
    track->SetBezierPath(std::move(bezier));
    const VertexPath& path = track->path();
    for (const auto& t : level.triggers) {
      if (t.kind != "Obstacle") continue;
      GameObject* volume = scene().CreateObject("Obstacle");
      const Quat q = path.GetRotationAtDistance(t.distance, EndOfPathInstruction::Stop);
      volume->transform().SetPositionAndRotation(
          path.GetPointAtDistance(t.distance, EndOfPathInstruction::Stop) + q * Vec3(t.lateral, t.height, 0), q);
      auto* box = volume->AddComponent<BoxCollider>();
      box->SetTrigger(true);
      box->SetSize(t.size);
      volumes.push_back({t.distance, t.lateral >= 0 ? 1.0f : -1.0f, volume->AddComponent<HitRecorder>()});
    }
    return track;
  }
};

TEST_P(ShippedObstacles, TheUprightCarAndALeanTowardHitAModerateLeanAwayPasses) {
  scenes::LevelFile level;
  std::string error;
  ASSERT_TRUE(scenes::LevelFile::Load(DataPath(std::string("levels/") + GetParam() + ".json"), level, error))
      << error;
  // A positive lean tips the car's top to the right: away from obstacles on the left.
  for (float lean : {0.0f, 28.0f, -28.0f, 75.0f, -75.0f}) {
    SCOPED_TRACE("lean " + std::to_string(lean));
    Load();
    Race(true);
    std::vector<Volume> volumes;
    PathCreator* track = Build(level, volumes);
    ASSERT_FALSE(volumes.empty());
    PathFollower* car = Car(true, track, 1, 0);
    car->changevalue = lean;
    Seconds(3);  // the body settles into its lean
    car->speed = 15;
    while (car->distanceTravelled < volumes.back().distance + 3) Frames(10);
    std::ostringstream wrong;
    for (const Volume& v : volumes) {
      const bool away = lean * v.side < 0;
      if ((v.hits->hits > 0) == away) wrong << " " << v.distance << (v.side > 0 ? "R" : "L");
    }
    EXPECT_EQ(wrong.str(), "") << "obstacles met wrongly at these distances (R, L: the obstacle's side)";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedObstacles,
                         ::testing::Values("Interaction", "Sky_Level_1", "Sky_Level_2", "Sky_Level_3",
                                           "Choco_Level_1", "Choco_Level_2", "Choco_Level_3", "Blue_Level_1",
                                           "Blue_Level_2", "Blue_Level_3", "Mountain_Level_1", "Mountain_Level_2",
                                           "Mountain_Level_3", "Candy_Level_1", "Candy_Level_2", "Candy_Level_3"));

}  // namespace
}  // namespace race_test
