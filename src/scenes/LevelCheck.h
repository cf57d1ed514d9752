#pragma once
// The level validator's rules, shared by the validator tool, the level
// generator and the tests: a level file must parse, its track must not come
// back near itself, its finish entry must come before its finish and the
// finish before the end of the track, every trigger and scenery piece must
// lie on the track, every obstacle must be passable by a moderate lean of the
// player's head car, and every catalogue record raced on the scene must be
// able to reach its target with spare cars.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/spline/VertexPath.h"

struct LevelInfo;

namespace scenes {

struct LevelFile;
struct LevelTrigger;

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

// An axis-aligned rectangle of the track's cross-section (x to the track's
// right, y up, units from the track's centre line).
struct SectionRect {
  float x0, x1, y0, y1;
};

// The player's head car seen from behind: its hit box as a rectangle of the
// cross-section, turned by the car's lean about its body's pivot. A positive
// lean tips the top of the car to the right, as a drag to the right does.
// The car's straight run through a volume is what it meets, so a volume hits
// the car when their sections overlap.
struct CarSection {
  engine::Vec2 pivot{0, 0};       // where the body turns, from the track's centre line
  engine::Vec2 center{0, 0.3f};   // hit box centre from the pivot
  engine::Vec2 size{0.9f, 0.5f};  // hit box width and height

  // Read from coaster 0's head-car template, built in a scratch scene; false
  // with a message when the template has no hit box on its body.
  static bool FromTemplate(CarSection& out, std::string& error);

  // The leaned hit box overlaps `r` grown by `margin` on every side (a
  // negative margin asks for an overlap at least that deep).
  bool Hits(const SectionRect& r, float leanDeg, float margin) const;
  // Least lean, degrees, to either side, that passes `r` with `margin` to
  // spare, searched in steps of kLeanSearchStep up to kLeanSearchMost; signed
  // like a lean, NaN when no lean passes. 0 when the upright car passes.
  float ClearingLean(const SectionRect& r, float margin) const;
};

inline constexpr float kLeanSearchStep = 0.5f, kLeanSearchMost = 90;
// Most lean, degrees, an obstacle may ask of the player: beyond it the race
// camera, which rolls with the car, turns the picture too far to read.
inline constexpr float kMostClearingLean = 35;

// The cross-section of a volume: its lateral and height offsets and its size.
SectionRect SectionOf(const LevelTrigger& t);

// The head car of the shipped coasters, read from its template once; false
// with a message when it cannot be read.
bool ShippedCarSection(CarSection& out, std::string& error);

// The race camera's clearance: in the track's frame all along it, the box
// |x| <= kCameraClearHalfWidth, kCameraClearBottom <= y <= kCameraClearTop
// holds the chase camera at any lean, its sight line down to the head car,
// and the side views' cameras above the track with theirs. No decoration may
// reach into it.
inline constexpr float kCameraClearHalfWidth = 4.5f, kCameraClearBottom = -0.5f, kCameraClearTop = 11.0f;
struct LevelScenery;
// True when the decoration `s` (placed on `path`, standing on `groundY`)
// keeps out of the camera's clearance; other scenery kinds stand on or by the
// track below the camera by design and always pass.
bool ClearOfCamera(const engine::VertexPath& path, const LevelScenery& s, float groundY);

// The spline the race scene builds from the level's containers.
engine::VertexPath BuildTrackPath(const LevelFile& level);

// Checks a loaded level against `car`'s hit box; false with "FILE: problem" in error.
bool CheckLevel(const LevelFile& level, const std::string& fileName, const LevelInfo& catalogue,
                const CarSection& car, std::string& error);
// The same against the shipped head car.
bool CheckLevel(const LevelFile& level, const std::string& fileName, const LevelInfo& catalogue, std::string& error);
// Loads and checks one file.
bool CheckLevelFile(const std::string& path, const LevelInfo& catalogue, std::string& error);

}  // namespace scenes
