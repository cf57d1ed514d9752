#pragma once
// A race level as stored in data/levels/NAME.json: the track's point
// containers, the race components' scene values, the theme's look, and the
// level's content: trigger volumes and scenery placed by distance along the
// track.
//
// Placement: a spot is the track point at `distance` (units from the start of
// the built spline), moved `lateral` units along the track's right and
// `height` units along the track's up, turned like the track there.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace scenes {

struct LevelTrack {
  std::vector<std::vector<engine::Vec3>> containers;  // track points, container by container
  float globalangle = 0;     // normals angle of the built spline, degrees
  bool Isreverse = false;
  float _fFinalangle = 0;    // lean of the player's head car after its finish entry, degrees
  float groundY = -6;        // where the supports stand
};

struct LevelRaceValues {
  float _fBoostDuration = 3;    // seconds
  float _fShieldDuration = 5;   // seconds
  float Dragspeedmodifier = 0.1f;  // degrees of lean per canvas unit dragged
  int AINoofcoasters = 4;
  bool _canAIMove = true;
};

// A stretch of track, by distance along it (from < to).
struct LevelSpan {
  float from = 0;  // units
  float to = 0;    // units
};

// A trigger volume. `kind` is a trigger type name (Booster, Coaster, Camera1,
// Defaultcameraview, Coin, Closecamerview, Shield, Magnet, Obstacle, StopAI,
// FinishEntry: the volume carries a CoasterTrigger of that type) or a plain
// volume: Finish, StopIntro, EnablGame, a tutorial hint (Help_Drag,
// Help_Obstacle, Help_CoasterAdd, Help_Booster, Help_Shield, Help_Magnet) or
// Volume (tag and name as given).
struct LevelTrigger {
  std::string kind;
  std::string tag;   // defaults by kind: Coin, Obstacle, Finish_Entry, Finish, StopIntro, EnablGame; else Untagged
  std::string name;  // defaults to the kind
  float distance = 0;  // units along the track
  float lateral = 0;   // units to the track's right
  float height = 0;    // units along the track's up
  engine::Vec3 size{1, 1, 1};  // the volume's edges in the track frame (right, up, along), units
  float _fRotation = 10;       // lean after a finish entry, degrees
  // Camera1: the side-view marker (the volume's first child), offset in the
  // volume's frame; without it the camera keeps chasing.
  bool hasMarker = false;
  engine::Vec3 marker{0, 0, 0};
  // Camera1: track pieces dropped one after another when the player's head
  // car passes, in falling order. Empty: no fall.
  std::vector<LevelSpan> fall;
  // Tutorial content: 0 in every run, 1 only in stage one (under "Obj1"),
  // 2 only in stage two (under "Obj2").
  int stage = 0;

  // True for the trigger type names (the volume gets a CoasterTrigger).
  bool HasTriggerType() const;
};

// Scenery: KnockOver (knocked over by the cars, no car lost), Glass (a pane
// that shatters), Decoration (no behaviour), ChestDisplay (a gift chest shown
// at the finish, one per gift type).
struct LevelScenery {
  std::string kind;
  std::string style;     // look within the kind: crate, barrel, cone, tree, rock, cloud, candy, pillar, ...
  float distance = 0;    // units along the track
  float lateral = 0;     // units to the track's right
  float height = 0;      // units along the track's up (ignored with onGround)
  bool onGround = false; // stands on the level's ground below the spot
  engine::Vec3 size{1, 1, 1};  // edges in the spot's frame, units
  float yaw = 0;         // turn about the up axis relative to the track, degrees
  int chestType = 0;     // ChestDisplay: gift type 0..3
};

struct LevelFile {
  // Limits that keep a level's spline small enough to build and check in
  // bounded time and memory (the shipped tracks use a few hundred units).
  static constexpr double kMostCoordinate = 10000;     // units, every point and marker
  static constexpr size_t kMostTrackPoints = 2000;     // points over all containers
  static constexpr double kLeastPointGap = 0.1;        // units between neighbouring points
  static constexpr double kMostTrackLength = 20000;    // units along the points, and any distance

  std::string scene;     // scene name, e.g. "Sky_Level_1"
  std::string theme;     // Sky, Choco, Blue, Mountain or Candy
  LevelTrack track;
  LevelRaceValues race;
  std::vector<LevelTrigger> triggers;
  std::vector<LevelScenery> scenery;

  // Reads one level file and checks each field and the track's points; false
  // with "FILE: field: problem" in error. Whether the level can be raced (its
  // finish, its triggers on the track, its targets) is CheckLevel's part.
  static bool Load(const std::string& path, LevelFile& out, std::string& error);

  // Every track span that falls somewhere in the level (the track's fixed
  // mesh leaves them out; the falling pieces draw them).
  std::vector<LevelSpan> FallingSpans() const;
};

}  // namespace scenes
