#include "LevelPlanner.h"

#include <algorithm>
#include <cmath>

#include "TrackShape.h"

namespace levelgen {

using engine::Vec3;
using scenes::LevelTrigger;

namespace {

// Volume of a camera cue: wide and tall enough for any lean.
const Vec3 kCueSize{6, 6, 1};
// Units from the start where the departure's side view ends and steering begins.
constexpr float kSteeringFrom = 34;
constexpr float kFirstObstacle = 52;
// An obstacle block's depth along the track, units.
constexpr float kObstacleDepth = 0.8f;
// Where a side view's camera waits, in its cue volume's frame (x toward
// `side`): high above the track and a little to one side, `ahead` units on
// from the cue. The rig turns slower than it moves, so a camera that flies
// far ahead loses the train from its narrow portrait frame at the cut; one
// that waits at the cue sees the train run away from it. Between the two,
// the train stays in frame through the cut and within about 35 units at the
// view's end, seen from above over its trailers.
Vec3 SideMarker(float side, float ahead) { return {side * 2, 11, ahead}; }

// The mirror image of a right-side section.
Rect Mirror(const Rect& r) { return {-r.x1, -r.x0, r.y0, r.y1}; }

}  // namespace

// ---- Placer ------------------------------------------------------------------

Placer::Placer(scenes::LevelFile& l, const CarSection& c, Rng& r, float raceLength, float trackLength,
               const Rect& obstacle, float lean)
    : level(l), car(c), rng(r), race(raceLength), track(trackLength), obstacle_(obstacle) {
  // Knock-over pieces opposite an obstacle: out of reach upright, knocked by the lean that passes it.
  KnockOverInner(car, lean, crateInner_);
}

LevelTrigger& Placer::Add(const std::string& kind, float distance, float lateral, float height, const Vec3& size,
                          int stage) {
  LevelTrigger t;
  t.kind = kind;
  t.name = kind;
  t.tag = kind == "Coin" || kind == "Obstacle" || kind == "Finish" || kind == "StopIntro" || kind == "EnablGame"
              ? kind
              : kind == "FinishEntry" ? "Finish_Entry" : "Untagged";
  t.distance = distance;
  t.lateral = lateral;
  t.height = height;
  t.size = size;
  t.stage = stage;
  level.triggers.push_back(t);
  return level.triggers.back();
}

void Placer::Take(float from, float to, const std::string& what, int stage) { spans_.push_back({from, to, what, stage}); }

bool Placer::Free(float from, float to, const std::vector<std::string>& kinds, int stage) const {
  for (const Span& s : spans_) {
    const bool seen = s.stage == 0 || stage == 0 || s.stage == stage;
    const bool counts = kinds.empty() || std::find(kinds.begin(), kinds.end(), s.what) != kinds.end();
    if (seen && counts && s.from < to && from < s.to) return false;
  }
  return true;
}

float Placer::FindFree(float length, float from, float to, const std::vector<std::string>& kinds, int stage) {
  for (int attempt = 0; attempt < 60 && to - from > length; ++attempt) {
    const float at = rng.Range(from, to - length);
    if (Free(at, at + length, kinds, stage)) return at;
  }
  return -1;
}

void Placer::Obstacle(float distance, float side, int stage) {
  const Rect r = side > 0 ? obstacle_ : Mirror(obstacle_);
  Add("Obstacle", distance, 0.5f * (r.x0 + r.x1), 0.5f * (r.y0 + r.y1), {r.x1 - r.x0, r.y1 - r.y0, kObstacleDepth},
      stage);
  Take(distance - 3, distance + 3, "obstacle", stage);
}

void Placer::KnockOvers(float distance, float side) {
  static const char* const kStyles[] = {"crate", "barrel", "cone"};
  const int count = rng.Int(1, 4);
  for (int i = 0; i < count; ++i) {
    scenes::LevelScenery s;
    s.kind = "KnockOver";
    s.style = kStyles[rng.Int(0, 3)];
    s.distance = distance + (i - 0.5f * (count - 1)) * 0.7f;
    s.lateral = -side * (crateInner_ + 0.25f);
    s.size = {0.5f, 0.5f, 0.5f};
    s.yaw = rng.Range(-20, 20);
    level.scenery.push_back(s);
  }
}

void Placer::Pickup(float distance, int stage) {
  Add("Coaster", distance, 0, 0.45f, {0.8f, 0.9f, 0.8f}, stage);
  Take(distance - 2, distance + 2, "pickup", stage);
}

void Placer::CoinRow(float distance, int count, int stage) {
  constexpr float kCoinSpacing = 1.6f;
  for (int i = 0; i < count; ++i) Add("Coin", distance + i * kCoinSpacing, 0, 0.35f, {0.6f, 0.6f, 0.4f}, stage);
  Take(distance - 1, distance + count * kCoinSpacing, "coin", stage);
}

void Placer::SideView(float distance, float side, bool fall) {
  constexpr float kSideViewLength = 38, kFallBehind = 24, kPiece = 6;
  constexpr int kPieces = 8;
  LevelTrigger& cam = Add("Camera1", distance, 0, 1, kCueSize);
  cam.name = "SideView_" + std::to_string(static_cast<int>(distance));
  cam.hasMarker = true;
  cam.marker = SideMarker(side, 6);
  // The run falls behind the whole train, one piece each six units it covers.
  if (fall && distance - kFallBehind > kSteeringFrom) {
    for (int i = 0; i < kPieces; ++i) {
      const float from = distance - kFallBehind + i * kPiece;
      cam.fall.push_back({from, from + kPiece});
    }
  }
  Add("Defaultcameraview", distance + kSideViewLength, 0, 1, kCueSize);
  Take(distance - 3, distance + kSideViewLength + 2, "locked");
}

void Placer::Finish(float finalLean) {
  constexpr float kEntryBeforeFinish = 28;
  Add("FinishEntry", race - kEntryBeforeFinish, 0, 1, {6, 4, 1})._fRotation = finalLean;
  Add("Finish", race, 0, 1, {6, 4, 1});
  Take(race - kEntryBeforeFinish - 20, track, "locked");
}

// ---- race levels -------------------------------------------------------------

namespace {

int PickupsNeeded(const std::vector<scenes::LevelUse>& uses, int stage) {
  int need = 0;
  for (const auto& u : uses) {
    if (u.stage == stage) need = std::max(need, u.target + scenes::kTargetMargin - u.initialCars);
  }
  return need;
}

void PlaceObstacles(Placer& p, float difficulty) {
  const int count = static_cast<int>(std::lround(7 + 13 * difficulty));
  const float minGap = 30 - 14 * difficulty, maxGap = 46 - 16 * difficulty;
  float side = p.rng.Sign();
  float at = kFirstObstacle;
  for (int placed = 0; placed < count && at < p.race - 50; at += p.rng.Range(minGap, maxGap)) {
    if (!p.Free(at - 3, at + 3, {"locked"})) continue;
    p.Obstacle(at, side);
    if (p.rng.Chance(0.35f)) p.KnockOvers(at, side);
    ++placed;
    // A second block on the same side a few units on: hold the lean.
    if (p.rng.Chance(0.25f * difficulty) && p.Free(at + 2, at + 8, {"locked"})) {
      p.Obstacle(at + 5, side);
      at += 5;
      ++placed;
    }
    if (p.rng.Chance(0.45f + 0.4f * difficulty)) side = -side;
  }
}

void PlacePickups(Placer& p, int count) {
  const float from = 45, to = p.race - 40;
  const float step = (to - from) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float at = from + step * (i + 0.5f) + p.rng.Range(-3, 3);
    for (int tries = 0; tries < 12 && !p.Free(at - 4, at + 4, {"obstacle", "pickup"}); ++tries) at += 2.5f;
    p.Pickup(at);
  }
}

// Extras in free stretches: coins, boosters, shields before a run of obstacles, magnets before coins, panes.
void PlaceExtras(Placer& p, float difficulty) {
  const std::vector<std::string> crowd{"obstacle", "pickup", "coin", "extra"};
  const int rows = static_cast<int>(std::lround(8 + 4 * difficulty));
  for (int i = 0; i < rows; ++i) {
    const int n = p.rng.Int(5, 9);
    const float at = p.FindFree(n * 1.6f + 2, kSteeringFrom, p.race - 40, crowd);
    if (at >= 0) p.CoinRow(at + 1, n);
  }
  const int boosters = 2 + (difficulty > 0.5f ? 1 : 0);
  for (int i = 0; i < boosters; ++i) {
    const float at = p.FindFree(8, 60, p.race - 60, crowd);
    if (at < 0) continue;
    p.Add("Booster", at + 4, 0, 0.25f, {1.1f, 0.5f, 2.0f});
    p.Take(at, at + 8, "extra");
  }
  const int shields = 1 + (difficulty > 0.5f ? 1 : 0);
  for (int i = 0; i < shields; ++i) {
    const float at = p.FindFree(6, 70, p.race - 80, crowd);
    if (at < 0) continue;
    p.Add("Shield", at + 3, 0, 0.6f, {1.4f, 1.4f, 0.6f});
    p.Take(at, at + 6, "extra");
  }
  const int magnets = 1 + (difficulty > 0.6f ? 1 : 0);
  for (int i = 0; i < magnets; ++i) {
    const float at = p.FindFree(16, 60, p.race - 60, crowd);
    if (at < 0) continue;
    p.Add("Magnet", at + 1, 0, 0.5f, {0.7f, 0.7f, 0.7f});
    p.CoinRow(at + 5, 7);
  }
  const int panes = 1 + (difficulty > 0.4f ? 1 : 0) + (difficulty > 0.8f ? 1 : 0);
  for (int i = 0; i < panes; ++i) {
    const float at = p.FindFree(6, 50, p.race - 50, crowd);
    if (at < 0) continue;
    scenes::LevelScenery s;
    s.kind = "Glass";
    s.distance = at + 3;
    s.height = 0.7f;
    s.size = {1.8f, 1.5f, 0.1f};
    p.level.scenery.push_back(s);
    p.Take(at, at + 6, "extra");
  }
}

void PlanRace(Placer& p, const ScenePlan& plan) {
  const float d = plan.difficulty;
  const float side = p.rng.Sign();
  // The departure seen from the side; steering opens with the chase view.
  LevelTrigger& start = p.Add("Camera1", 9, 0, 1, kCueSize);
  start.name = "StartView";
  start.hasMarker = true;
  // The train leaves from rest under it: the camera waits right at the cue.
  start.marker = SideMarker(side, 0);
  p.Add("Defaultcameraview", kSteeringFrom, 0, 1, kCueSize);
  p.Take(0, kFirstObstacle - 4, "locked");

  const int sideViews = (d >= 0.3f ? 1 : 0) + (d >= 0.75f ? 1 : 0);
  for (int i = 0; i < sideViews; ++i) {
    const float at = p.FindFree(46, 150, p.race - 120, {"locked"});
    if (at >= 0) p.SideView(at + 3, p.rng.Sign(), true);
  }
  const int closeViews = 1 + (d >= 0.5f ? 1 : 0);
  for (int i = 0; i < closeViews; ++i) {
    const float at = p.FindFree(50, 60, p.race - 60, {"locked", "close"});
    if (at < 0) continue;
    p.Add("Closecamerview", at, 0, 1, kCueSize);
    p.Add("Defaultcameraview", at + 45, 0, 1, kCueSize);
    p.Take(at, at + 46, "close");
  }
  PlaceObstacles(p, d);
  const int obstacles = static_cast<int>(std::count_if(p.level.triggers.begin(), p.level.triggers.end(),
                                                       [](const LevelTrigger& t) { return t.kind == "Obstacle"; }));
  PlacePickups(p, std::max(3, PickupsNeeded(plan.uses, 0) + 1 + obstacles / 5));
  PlaceExtras(p, d);
}

}  // namespace

float DesignLean(const ScenePlan& plan) {
  if (plan.scene == "Interaction") return kEasiestLean;
  return kEasiestLean + (kHardestLean - kEasiestLean) * std::clamp(plan.difficulty, 0.0f, 1.0f);
}

bool PlanLevel(const ScenePlan& plan, const CarSection& car, scenes::LevelFile& out, std::string& error) {
  const float lean = DesignLean(plan);
  Rect section;
  if (!DesignObstacle(car, lean, section)) {
    error = "the head car's hit box leaves no place for an obstacle that a lean of " +
            std::to_string(static_cast<int>(lean)) + " degrees avoids";
    return false;
  }
  Rng rng(plan.seed);
  const bool tutorial = plan.scene == "Interaction";
  float race = tutorial ? kShortestRace : kShortestRace + (kLongestRace - kShortestRace) * plan.difficulty;
  TrackStyle style;
  style.length = race + kTrackAfterFinish;
  style.difficulty = tutorial ? 0.1f : plan.difficulty;

  scenes::LevelFile level;
  level.scene = plan.scene;
  level.theme = plan.theme;
  level.track.containers = ShapeTrack(rng, style);
  level.track.globalangle = 0;
  level.track._fFinalangle = rng.Sign() * rng.Range(8, 12);
  level.track.groundY = -6;
  // A 200-unit drag leans the car 20 degrees: about what an obstacle asks.
  level.race.Dragspeedmodifier = 0.1f;
  const engine::VertexPath path = scenes::BuildTrackPath(level);
  race = std::min(race, path.length() - kTrackAfterFinish + 3);

  Placer placer(level, car, rng, race, path.length(), section, lean);
  placer.Finish(tutorial ? 10.0f : level.track._fFinalangle);
  if (tutorial) {
    PlanTutorial(placer, plan.uses);
  } else {
    PlanRace(placer, plan);
  }
  PlaceScenery(placer, path, !tutorial);
  std::stable_sort(level.triggers.begin(), level.triggers.end(),
                   [](const LevelTrigger& a, const LevelTrigger& b) { return a.distance < b.distance; });
  out = std::move(level);
  return true;
}

}  // namespace levelgen
