#pragma once
// Plans one level: the track shape, then its content along the track.
//
// Distances (units along the track, R = race length to the finish):
//   head car starts       at most 5.2 (six cars at 0.75 spacing)
//   start side view       9       (the departing train from the side; steering locked)
//   chase view, steering  34
//   obstacles etc.        from 52 to R - 50
//   finish entry          R - 28  (the player's run-out and final lean; the AI's finish entry)
//   finish                R
//   gift chests           R + 12 .. R + 20
//   end of track          R + 45 or more
#include <cstdint>
#include <string>
#include <vector>

#include "CarSection.h"
#include "Rng.h"
#include "scenes/LevelCheck.h"
#include "scenes/LevelFile.h"

namespace levelgen {

struct ScenePlan {
  std::string scene;               // "Sky_Level_1", "Interaction"
  std::string theme;               // Sky, Choco, Blue, Mountain, Candy
  float difficulty = 0;            // 0..1
  std::vector<scenes::LevelUse> uses;  // catalogue records raced on it
  std::uint64_t seed = 1;
};

// Race length to the finish, units: races last 45-90 s at the coasters'
// 8-15 units per second, counting about 10 s x base speed in the first 16 s.
inline constexpr float kShortestRace = 590, kLongestRace = 640;
// Units of track behind the finish.
inline constexpr float kTrackAfterFinish = 48;

// Lean away, degrees, that passes the obstacles of a level of this difficulty
// (the tutorial's are the easiest).
float DesignLean(const ScenePlan& plan);

bool PlanLevel(const ScenePlan& plan, const CarSection& car, scenes::LevelFile& out, std::string& error);

// ---- shared by the planners -----------------------------------------------------

// Content placed along one track, remembering what lies where so that
// pieces do not crowd each other.
class Placer {
 public:
  // `obstacle` is the right-side obstacle section, `lean` the lean (degrees) that passes it.
  Placer(scenes::LevelFile& level, const CarSection& car, Rng& rng, float raceLength, float trackLength,
         const Rect& obstacle, float lean);

  scenes::LevelFile& level;
  const CarSection& car;
  Rng& rng;
  float race;   // distance of the finish
  float track;  // length of the built track

  scenes::LevelTrigger& Add(const std::string& kind, float distance, float lateral, float height,
                            const engine::Vec3& size, int stage = 0);
  // Marks [from, to] as taken by something of `what` (obstacle, pickup, locked, ...).
  void Take(float from, float to, const std::string& what, int stage = 0);
  // No taken span of a kind in `kinds` (all kinds when empty) within [from, to] for this stage.
  bool Free(float from, float to, const std::vector<std::string>& kinds = {}, int stage = 0) const;
  // A random free window of `length` in [from, to]; -1 when none after some tries.
  float FindFree(float length, float from, float to, const std::vector<std::string>& kinds = {}, int stage = 0);

  // A low block on one side (+1 right, -1 left) that the lean away from it passes.
  void Obstacle(float distance, float side, int stage = 0);
  // Knock-over pieces beside the track that only the lean toward them reaches.
  void KnockOvers(float distance, float side);
  void Pickup(float distance, int stage = 0);
  void CoinRow(float distance, int count, int stage = 0);
  void SideView(float distance, float side, bool fall);
  void Finish(float finalLean);

 private:
  struct Span {
    float from, to;
    std::string what;
    int stage;
  };
  std::vector<Span> spans_;
  Rect obstacle_{};          // right-side obstacle section
  float crateInner_ = 0.6f;  // inner face of knock-over pieces, units from the centre line
};

// Theme decoration away from the track, and the finish's gift chests.
void PlaceScenery(Placer& placer, const engine::VertexPath& path, bool chests);
// Stage one and two content of the tutorial scene.
void PlanTutorial(Placer& placer, const std::vector<scenes::LevelUse>& uses);

}  // namespace levelgen
