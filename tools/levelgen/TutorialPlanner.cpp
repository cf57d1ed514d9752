// The tutorial scene "Interaction": stage one (single-player level 1) teaches
// steering, obstacles and extra cars, stage two (level 2) the booster, the
// shield and the magnet. Each stage's volumes live under its own root; the
// finish, the camera cues and the scenery are shared.
//
// Hints that stop the clock must be closable: the drag hint closes with the
// first steering touch, the booster hint with a double tap, the shield hint
// with the shield button, the obstacle and extra-car hints with the control
// on their overlay. Those two show what comes along the track, so they open
// while it is still well ahead: a new player who reads the hint, closes it
// and only then starts to lean has seconds to spare.
#include <algorithm>

#include "LevelPlanner.h"

namespace levelgen {

using engine::Vec3;

namespace {

const Vec3 kHintSize{6, 6, 1};
// The head car of a three-car train starts at 2.2; a hint there is met in the first physics step.
constexpr float kStartHint = 2.2f;
const Vec3 kStartHintSize{6, 6, 3};

int PickupsFor(const std::vector<scenes::LevelUse>& uses, int stage) {
  for (const auto& u : uses) {
    if (u.stage == stage) return std::max(2, u.target + scenes::kTargetMargin - u.initialCars + 2);
  }
  return 3;
}

// Units of track between a lesson's hint volume and what it shows: at the
// tutorial's speed there, about four seconds after the hint closes.
constexpr float kObstacleHintAhead = 32;
constexpr float kPickupHintAhead = 26;

// The extra-car hint, opening while its pickup is still ahead.
void HintedPickup(Placer& p, float at, int stage) {
  p.Add("Help_CoasterAdd", at - kPickupHintAhead, 0, 1, kHintSize, stage);
  p.Pickup(at, stage);
}

void StageOne(Placer& p, const std::vector<scenes::LevelUse>& uses) {
  constexpr int kStage = 1;
  p.Add("Help_Drag", kStartHint, 0, 1, kStartHintSize, kStage);
  p.Add("StopIntro", 8, 0, 1, kHintSize, kStage);
  constexpr float kFirstObstacle = 72;
  p.Add("Help_Obstacle", kFirstObstacle - kObstacleHintAhead, 0, 1, kHintSize, kStage);
  float side = p.rng.Sign();
  for (float at = kFirstObstacle; at < p.race - 60; at += 70) {
    if (!p.Free(at - 3, at + 3, {"locked"}, kStage)) continue;
    p.Obstacle(at, side, kStage);
    side = -side;
  }
  const int pickups = PickupsFor(uses, kStage);
  const float step = (p.race - 180) / static_cast<float>(pickups);
  for (int i = 0; i < pickups; ++i) {
    float at = 110 + step * i;
    while (!p.Free(at - 4, at + 4, {"obstacle", "pickup"}, kStage)) at += 3;
    if (i == 0) {
      HintedPickup(p, at, kStage);
    } else {
      p.Pickup(at, kStage);
    }
  }
  for (int i = 0; i < 5; ++i) {
    const float at = p.FindFree(12, 40, p.race - 40, {"obstacle", "pickup", "coin"}, kStage);
    if (at >= 0) p.CoinRow(at + 1, 6, kStage);
  }
}

void StageTwo(Placer& p, const std::vector<scenes::LevelUse>& uses) {
  constexpr int kStage = 2;
  p.Add("Help_Booster", kStartHint, 0, 1, kStartHintSize, kStage);
  p.Add("StopIntro", 8, 0, 1, kHintSize, kStage);
  p.Add("Booster", 120, 0, 0.25f, {1.1f, 0.5f, 2.0f}, kStage);
  p.Take(116, 124, "extra", kStage);
  // The shield lesson: the hint, then three blocks within one shield's time.
  p.Add("Help_Shield", 178, 0, 1, kHintSize, kStage);
  float side = p.rng.Sign();
  for (float at : {192.0f, 212.0f, 232.0f, 330.0f}) {
    p.Obstacle(at, side, kStage);
    side = -side;
  }
  p.Add("Shield", 300, 0, 0.6f, {1.4f, 1.4f, 0.6f}, kStage);
  p.Take(297, 303, "extra", kStage);
  p.Add("Help_Magnet", 380, 0, 0.5f, {0.7f, 0.7f, 0.7f}, kStage);
  p.Add("Magnet", 380, 0, 0.5f, {0.7f, 0.7f, 0.7f}, kStage);
  p.CoinRow(385, 8, kStage);
  const int pickups = PickupsFor(uses, kStage);
  const float step = (p.race - 120) / static_cast<float>(pickups);
  for (int i = 0; i < pickups; ++i) {
    float at = 60 + step * i;
    while (!p.Free(at - 4, at + 4, {"obstacle", "pickup", "extra", "coin"}, kStage)) at += 3;
    p.Pickup(at, kStage);
  }
  for (int i = 0; i < 4; ++i) {
    const float at = p.FindFree(12, 40, p.race - 40, {"obstacle", "pickup", "coin", "extra"}, kStage);
    if (at >= 0) p.CoinRow(at + 1, 6, kStage);
  }
}

}  // namespace

void PlanTutorial(Placer& p, const std::vector<scenes::LevelUse>& uses) {
  // Shared: one side view with a falling run, and the volume that gives steering back after it.
  p.SideView(440, p.rng.Sign(), true);
  p.Add("EnablGame", 440 + 39, 0, 1, kHintSize);
  StageOne(p, uses);
  StageTwo(p, uses);
}

}  // namespace levelgen
