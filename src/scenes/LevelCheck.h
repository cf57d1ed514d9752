#pragma once
// The level validator's rules, shared by the validator tool, the level
// generator and the tests: a level file must parse, its track must not come
// back near itself, its finish entry must come before its finish and the
// finish before the end of the track, every trigger and scenery piece must
// lie on the track, and every catalogue record raced on the scene must be
// able to reach its target with spare cars.
#include <string>
#include <vector>

#include "platform/spline/VertexPath.h"

struct LevelInfo;

namespace scenes {

struct LevelFile;

// Cars beyond the target that the coaster pickups must allow, for the cars
// that obstacles knock off.
inline constexpr int kTargetMargin = 2;
// Units of track the finish needs behind it for the train to brake.
inline constexpr float kRunOut = 10.0f;

// One catalogue record raced on a scene.
struct LevelUse {
  std::string label;    // "single-player level 3", "Sky track 2"
  int initialCars = 1;  // Initail_Coasters
  int target = 1;       // LevelTarget
  int stage = 0;        // tutorial stage whose content the race sees (0: not the tutorial)
  bool multiPlayer = false;
};

// Every record of the catalogue that races on `scene`: single-player levels
// by their scene name (levels 0 and 1 race in the tutorial scene
// "Interaction", stages one and two), multi-player tracks by theme prefix and
// track number.
std::vector<LevelUse> UsesOfScene(const LevelInfo& catalogue, const std::string& scene);

// The spline the race scene builds from the level's containers.
engine::VertexPath BuildTrackPath(const LevelFile& level);

// Checks a loaded level; false with "FILE: problem" in error.
bool CheckLevel(const LevelFile& level, const std::string& fileName, const LevelInfo& catalogue, std::string& error);
// Loads and checks one file.
bool CheckLevelFile(const std::string& path, const LevelInfo& catalogue, std::string& error);

}  // namespace scenes
