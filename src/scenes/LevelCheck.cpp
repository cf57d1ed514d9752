/*
 * Decides whether a level file fits the track, the car and the catalogue, stopping at the first
 * problem and writing it to an error string that names the file. CheckLevelFile loads the file and
 * passes it to CheckLevel, which finds the catalogue entries racing on its scene and rebuilds the
 * track as a path. Checks that concern the whole track run once; the finish and target checks run
 * again for each entry, since stage, starting cars and target differ between them. Obstacles are
 * judged in the track's cross-section against the head car's rectangle, which is measured once and
 * then reused.
 */
#include "scenes/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/BezierPath.h"
#include "race/CoasterDetails.h"
#include "race/LevelInfo.h"
#include "race/PathFollower.h"
#include "scenes/LevelFile.h"
#include "race/SceneNames.h"

namespace scenes {

namespace {

// Single-player levels below this index race in the tutorial scene.
constexpr int kTutorialLevels = 2;

// One decimal keeps messages short. snprintf cuts a number too long for the buffer instead of
// writing past it.
std::string Num(float x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

// A trigger with stage 0 belongs to all stages. The reverse does not hold: a use with stage 0 sees
// just the stage 0 triggers, not those of stage 1 or 2.
bool InStage(const LevelTrigger& t, int stage) { return t.stage == 0 || t.stage == stage; }

// The first volume with this tag that the given stage sees; nullptr when none.
const LevelTrigger* First(const LevelFile& level, const std::string& tag, int stage) {
  const LevelTrigger* best = nullptr;
  for (const auto& t : level.triggers) {
    // The triggers need not be sorted, so the whole list is searched for the least distance. With
    // the strict comparison, the one listed earlier wins a tie.
    if (t.tag == tag && InStage(t, stage) && (!best || t.distance < best->distance)) best = &t;
  }
  return best;
}

// Works like First but matches the kind instead of the tag. The two are separate fields, and
// CheckFinish relies on both.
const LevelTrigger* FirstOfKind(const LevelFile& level, const std::string& kind, int stage) {
  const LevelTrigger* best = nullptr;
  for (const auto& t : level.triggers) {
    if (t.kind == kind && InStage(t, stage) && (!best || t.distance < best->distance)) best = &t;
  }
  return best;
}

// Returns false so that a check can report and leave in one statement. The message is put together
// before it is assigned, so problem may be the same string as error, as it is when CheckLevel
// passes on a car failure.
bool Fail(std::string& error, const std::string& file, const std::string& problem) {
  error = file + ": " + problem;
  return false;
}

bool CheckOnTrack(const LevelFile& level, float length, const std::string& file, std::string& error) {
  for (size_t i = 0; i < level.triggers.size(); ++i) {
    const LevelTrigger& t = level.triggers[i];
    const std::string at = "triggers[" + std::to_string(i) + "] (" + t.name + ")";
    // The distance marks the middle of the volume, so half its depth must fit on either side. A
    // volume 4 deep at distance 1 would begin at -1 and is rejected.
    const float half = t.size.z * 0.5f;
    if (t.distance - half < 0 || t.distance + half > length) {
      return Fail(error, file, at + " at " + Num(t.distance) + " lies off the track (0.." + Num(length) + ")");
    }
    for (const LevelSpan& s : t.fall) {
      if (s.to > length) return Fail(error, file, at + ": falling track " + Num(s.from) + ".." + Num(s.to) +
                                                      " runs past the track's end at " + Num(length));
    }
  }
  for (size_t i = 0; i < level.scenery.size(); ++i) {
    const LevelScenery& s = level.scenery[i];
    if (s.distance > length) {
      return Fail(error, file, "scenery[" + std::to_string(i) + "] (" + s.kind + ") at " + Num(s.distance) +
                                   " lies past the track's end at " + Num(length));
    }
  }
  return true;
}

// The track never comes back near itself: two points further apart along it
// than kApart are at least kClearance apart in space.
bool CheckClearOfItself(const engine::VertexPath& path, const std::string& file, std::string& error) {
  constexpr float kStep = 1.0f, kApart = 15.0f, kClearance = 3.0f;
  // Counted in whole steps: a float distance summed step by step stops
  // growing on long tracks.
  std::vector<engine::Vec3> points;
  // The extra one counts the sample at distance 0: a track of 250.4 units gives 251 samples, at 0
  // to 250.
  const size_t samples = static_cast<size_t>(std::floor(path.length() / kStep)) + 1;
  points.reserve(samples);
  for (size_t i = 0; i < samples; ++i) {
    points.push_back(path.GetPointAtDistance(static_cast<float>(i) * kStep, engine::EndOfPathInstruction::Stop));
  }
  // Neighbouring samples are close simply because they follow each other, so pairs less than 15
  // steps apart are left out. Starting j after i also compares each pair just once. The work grows
  // with the square of the track length.
  const size_t skip = static_cast<size_t>(kApart / kStep);
  for (size_t i = 0; i < points.size(); ++i) {
    for (size_t j = i + skip; j < points.size(); ++j) {
      if (glm::distance(points[i], points[j]) < kClearance) {
        return Fail(error, file, "the track comes back within " + Num(kClearance) + " units of itself at " +
                                     Num(i * kStep) + " and " + Num(j * kStep));
      }
    }
  }
  return true;
}

// No decoration reaches into the race camera's clearance (ClearOfCamera).
bool CheckCameraClearance(const LevelFile& level, const engine::VertexPath& path, const std::string& file,
                          std::string& error) {
  for (size_t i = 0; i < level.scenery.size(); ++i) {
    const LevelScenery& s = level.scenery[i];
    if (ClearOfCamera(path, s, level.track.groundY)) continue;
    return Fail(error, file, "scenery[" + std::to_string(i) + "] (" + s.kind + " " + s.style + ") at " +
                                 Num(s.distance) + " reaches into the camera's clearance over the track");
  }
  return true;
}

bool CheckFinish(const LevelFile& level, const LevelUse& use, float length, const std::string& file,
                 std::string& error) {
  const std::string who = " for " + use.label;
  const LevelTrigger* entry = First(level, "Finish_Entry", use.stage);
  const LevelTrigger* finish = First(level, "Finish", use.stage);
  if (!entry) return Fail(error, file, "no finish entry (a volume tagged Finish_Entry)" + who);
  if (!finish) return Fail(error, file, "no finish (a volume tagged Finish)" + who);
  // Both pointers are known to be set from here on. Equal distances fail too, since the entry has
  // to be reached strictly before the finish.
  if (entry->distance >= finish->distance) {
    return Fail(error, file, "the finish entry at " + Num(entry->distance) + " does not come before the finish at " +
                                 Num(finish->distance) + who);
  }
  if (finish->distance + kRunOut > length) {
    return Fail(error, file, "the finish at " + Num(finish->distance) + " leaves less than " + Num(kRunOut) +
                                 " units of track before its end at " + Num(length));
  }
  // The AI's trigger is found by its kind, "FinishEntry", while the entry above is found by its
  // tag, "Finish_Entry"; one does not stand in for the other. Single-player uses may lack it.
  const LevelTrigger* aiEntry = FirstOfKind(level, "FinishEntry", use.stage);
  if (use.multiPlayer && (!aiEntry || aiEntry->distance >= finish->distance)) {
    return Fail(error, file, "no FinishEntry trigger for the AI before the finish" + who);
  }
  return true;
}

// Every obstacle is hit by no more than a moderate lean: the least lean that
// passes it is at most kMostClearingLean.
bool CheckObstacles(const LevelFile& level, const CarSection& car, const std::string& file, std::string& error) {
  for (size_t i = 0; i < level.triggers.size(); ++i) {
    const LevelTrigger& t = level.triggers[i];
    // Either field is enough to make a volume an obstacle. Stages are not looked at, so obstacles
    // of all stages must be passable.
    if (t.kind != "Obstacle" && t.tag != "Obstacle") continue;
    const std::string at = "triggers[" + std::to_string(i) + "] (" + t.name + ") at " + Num(t.distance);
    const float lean = car.ClearingLean(SectionOf(t), 0);
    // This test has to come before the limit below: a comparison with NaN is false, so an
    // impassable obstacle would otherwise count as passed.
    if (std::isnan(lean)) return Fail(error, file, at + ": no lean of the head car passes this obstacle");
    if (std::fabs(lean) > kMostClearingLean) {
      return Fail(error, file, at + " needs a lean of " + Num(std::fabs(lean)) + " degrees to pass (at most " +
                                   Num(kMostClearingLean) + ")");
    }
  }
  return true;
}

bool CheckTarget(const LevelFile& level, const LevelUse& use, const std::string& file, std::string& error) {
  int pickups = 0;
  for (const auto& t : level.triggers) pickups += (t.kind == "Coaster" && InStage(t, use.stage)) ? 1 : 0;
  // Each pickup counts as one car, and the best case is that the player collects all that the
  // stage shows. Starting with 2 cars and 9 pickups, the train can reach 11, so the target may be
  // at most 11 less the margin.
  const int most = use.initialCars + pickups;
  if (most < use.target + kTargetMargin) {
    return Fail(error, file, use.label + " needs " + std::to_string(use.target) + " cars and " +
                                 std::to_string(kTargetMargin) + " spare, but the train can reach only " +
                                 std::to_string(use.initialCars) + " + " + std::to_string(pickups) +
                                 " pickups = " + std::to_string(most));
  }
  return true;
}

using Corners = std::array<engine::Vec2, 4>;

// Gives the leaned body's corners in the track's cross-section, x sideways and y up. They run
// lower left, lower right, upper right, upper left as seen before leaning; Hits takes its edge
// directions from corners 0, 1 and 3, so the order must stay.
Corners CornersOf(const CarSection& car, float leanDeg) {
  // A positive lean turns the body about its backward axis: clockwise seen from behind.
  const float a = -leanDeg * engine::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const engine::Vec2 h = car.size * 0.5f;
  const engine::Vec2 local[] = {car.center + engine::Vec2(-h.x, -h.y), car.center + engine::Vec2(h.x, -h.y),
                                car.center + engine::Vec2(h.x, h.y), car.center + engine::Vec2(-h.x, h.y)};
  Corners out;
  for (int i = 0; i < 4; ++i) {
    // The turn is made about the pivot, so the pivot is added after rotating. At a lean of 90, c
    // is 0 and s is -1, and a local point (0, 1) lands at (1, 0): the top swings towards positive
    // x.
    out[i] = car.pivot + engine::Vec2(local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c);
  }
  return out;
}

// Overlap of the projections of both shapes on an axis (negative: a gap).
float Overlap(const Corners& a, const Corners& b, const engine::Vec2& axis) {
  // The start values lie far outside any track coordinate, so the first corner replaces them.
  // Spans 0..2 and 1.5..3 give 0.5, while 0..2 and 3..4 give -1.
  float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
  for (const engine::Vec2& p : a) a0 = std::min(a0, glm::dot(p, axis)), a1 = std::max(a1, glm::dot(p, axis));
  for (const engine::Vec2& p : b) b0 = std::min(b0, glm::dot(p, axis)), b1 = std::max(b1, glm::dot(p, axis));
  return std::min(a1, b1) - std::max(a0, b0);
}

}  // namespace

// ---- the head car's cross-section ---------------------------------------------------

bool CarSection::FromTemplate(CarSection& out, std::string& error) {
  const CoasterDetails& coasters = CoasterDetails::Get();
  if (coasters.m_Coasters.empty() || !coasters.m_Coasters[0].CoasterPrefab) {
    error = "the coaster catalogue has no head-car template";
    return false;
  }
  // A scene that never goes live: the car is built but nothing in it wakes,
  // so this works beside a running game.
  engine::Scene scratch("CarSection", -1);
  engine::GameObject* holder = scratch.CreateObject("Holder");
  engine::GameObject* car = engine::Instantiate(coasters.m_Coasters[0].CoasterPrefab, &holder->transform());
  // Each step yields null if the one before it did, so a missing follower, body or box ends in the
  // same error below.
  const PathFollower* follower = car->GetComponent<PathFollower>();
  const engine::GameObject* body = follower ? follower->Mainchildobj.get() : nullptr;
  const engine::BoxCollider* box = body ? body->GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) {
    error = "the head car's body has no hit box";
    return false;
  }
  // The body leans about its own origin, so its local position is the pivot and the box centre is
  // measured from there. The values are copied because the scratch scene ends with this call.
  // Depth is dropped, since the section is flat.
  const engine::Vec3 pivot = body->transform().localPosition();
  out.pivot = {pivot.x, pivot.y};
  out.center = {box->center().x, box->center().y};
  out.size = {box->size().x, box->size().y};
  return true;
}

// Separating axis test: two rectangles are apart exactly when their projections leave a gap along
// an edge direction of one of them. Opposite edges are parallel, so two directions from each
// rectangle are enough. The margin widens the obstacle on all four sides.
bool CarSection::Hits(const SectionRect& r, float leanDeg, float margin) const {
  const Corners car = CornersOf(*this, leanDeg);
  const Corners rect{engine::Vec2(r.x0 - margin, r.y0 - margin), engine::Vec2(r.x1 + margin, r.y0 - margin),
                     engine::Vec2(r.x1 + margin, r.y1 + margin), engine::Vec2(r.x0 - margin, r.y1 + margin)};
  // A negative margin can shrink the obstacle to nothing, and nothing cannot be hit. Without this,
  // its swapped edges would be projected as if they were a real rectangle.
  if (r.x1 + margin <= r.x0 - margin || r.y1 + margin <= r.y0 - margin) return false;
  const engine::Vec2 axes[] = {{1, 0}, {0, 1}, glm::normalize(car[1] - car[0]), glm::normalize(car[3] - car[0])};
  for (const engine::Vec2& axis : axes) {
    // Zero counts as a gap, so a car that just touches the obstacle passes.
    if (Overlap(car, rect, axis) <= 0) return false;
  }
  return true;
}

// Searches outward from upright, trying both sides at each angle, so the first lean that clears is
// the smallest to within one step. An obstacle cleared from -10 or from +20 gives about -10; on a
// tie the positive side wins. The result is NaN when no lean within the search range clears, so
// callers must test for that.
float CarSection::ClearingLean(const SectionRect& r, float margin) const {
  // The small addition keeps the last angle in the search even when the summed steps drift
  // slightly above the limit.
  for (float lean = 0; lean <= kLeanSearchMost + 1e-3f; lean += kLeanSearchStep) {
    if (!Hits(r, lean, margin)) return lean;
    if (!Hits(r, -lean, margin)) return -lean;
  }
  return std::numeric_limits<float>::quiet_NaN();
}

bool ClearOfCamera(const engine::VertexPath& path, const LevelScenery& s, float groundY) {
  // Other kinds of scenery are not held to the clearance.
  if (s.kind != "Decoration") return true;
  using engine::EndOfPathInstruction;
  const float at = std::clamp(s.distance, 0.0f, path.length());
  const engine::Vec3 spot = path.GetPointAtDistance(at, EndOfPathInstruction::Stop) +
                            path.GetRotationAtDistance(at, EndOfPathInstruction::Stop) *
                                engine::Vec3(s.lateral, s.height, 0);
  // The piece as a ball around its middle (a ground piece stands on the ground).
  const engine::Vec3 centre = s.onGround ? engine::Vec3(spot.x, groundY + s.size.y * 0.5f, spot.z) : spot;
  // Half the longest side, so a piece of 2 by 6 by 4 becomes a ball of radius 3. A ball needs no
  // rotation of the piece to be known.
  const float radius = 0.5f * std::max({s.size.x, s.size.y, s.size.z});
  // Limits the walk to the stretch of track around the piece instead of sampling its whole length.
  // The loop bounds keep the stretch within the path's ends.
  const float reach = radius + kCameraClearHalfWidth + kCameraClearTop;
  for (float d = std::max(0.0f, at - reach); d <= std::min(path.length(), at + reach); d += 0.5f) {
    const engine::Vec3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
    const engine::Quat q = path.GetRotationAtDistance(d, EndOfPathInstruction::Stop);
    // Brings the ball's centre into the track's own frame at this sample, where the clearance is
    // an upright box and the nearest point is found by clamping each coordinate. Slices reaching
    // 0.25 each way meet at steps of 0.5, so no gap is left between samples along the track.
    const engine::Vec3 local = glm::inverse(q) * (centre - p);
    // The clearance's slice at this sample is half a step deep.
    const engine::Vec3 nearest(std::clamp(local.x, -kCameraClearHalfWidth, kCameraClearHalfWidth),
                               std::clamp(local.y, kCameraClearBottom, kCameraClearTop),
                               std::clamp(local.z, -0.25f, 0.25f));
    if (glm::distance(local, nearest) < radius) return false;
  }
  return true;
}

// Lateral and height give the middle of the volume: lateral 1 with width 2 spans 0 to 2. The edges
// come out in the order x0, x1, y0, y1, in the same cross-section as CarSection. Depth along the
// track plays no part.
SectionRect SectionOf(const LevelTrigger& t) {
  return {t.lateral - t.size.x * 0.5f, t.lateral + t.size.x * 0.5f, t.height - t.size.y * 0.5f,
          t.height + t.size.y * 0.5f};
}

bool ShippedCarSection(CarSection& out, std::string& error) {
  static CarSection car;
  static std::string problem;
  // Runs on the first call only, and later calls repeat its result, a failure included. The car
  // and the message are declared first because this initialiser fills them. The caller's error is
  // overwritten on success as well.
  static const bool ok = CarSection::FromTemplate(car, problem);
  out = car;
  error = problem;
  return ok;
}

std::vector<LevelUse> UsesOfScene(const LevelInfo& catalogue, const std::string& scene) {
  std::vector<LevelUse> uses;
  for (size_t i = 0; i < catalogue.SPLevels.size(); ++i) {
    const LevelData& d = catalogue.SPLevels[i];
    // The tutorial levels match the tutorial scene in addition to the scene they name themselves.
    const bool tutorial = static_cast<int>(i) < kTutorialLevels;
    if (d.SceneName != scene && !(tutorial && scene == scene_names::kTutorial)) continue;
    // Stages count from 1, so index 1 in the tutorial scene is stage 2. Everywhere else the stage
    // is 0, which leaves stage-bound triggers out.
    const int stage = tutorial && scene == scene_names::kTutorial ? static_cast<int>(i) + 1 : 0;
    uses.push_back({"single-player level " + std::to_string(i + 1), d.Initail_Coasters, d.LevelTarget, stage, false});
  }
  for (const Theme& theme : catalogue.m_Themes) {
    for (size_t i = 0; i < theme.LevelsInTheme.size(); ++i) {
      // Theme tracks have no scene name read here; it is built from the theme and a number from 1.
      // Index 2 of a theme called "Ice" is "Ice_Level_3".
      if (theme.ThemeName + "_Level_" + std::to_string(i + 1) != scene) continue;
      const LevelData& d = theme.LevelsInTheme[i];
      uses.push_back({theme.ThemeName + " track " + std::to_string(i + 1), d.Initail_Coasters, d.LevelTarget, 0, true});
    }
  }
  return uses;
}

engine::VertexPath BuildTrackPath(const LevelFile& level) {
  std::vector<engine::Vec3> points;
  for (const auto& c : level.track.containers) points.insert(points.end(), c.begin(), c.end());
  // Reversing after joining turns round the order of the containers as well as the points in them:
  // (a b)(c d) becomes d c b a.
  if (level.track.Isreverse) std::reverse(points.begin(), points.end());
  engine::BezierPath bezier(std::move(points));
  // The angle has to be set before the vertex path is built from the curve, since that path is
  // what the checks sample for rotation.
  bezier.SetGlobalNormalsAngle(level.track.globalangle);
  return engine::VertexPath(bezier);
}

// Uses the measured head car; the overload below takes a section from the caller, which lets a
// level be checked against other car sizes.
bool CheckLevel(const LevelFile& level, const std::string& fileName, const LevelInfo& catalogue, std::string& error) {
  CarSection car;
  if (!ShippedCarSection(car, error)) return Fail(error, fileName, error);
  return CheckLevel(level, fileName, catalogue, car, error);
}

bool CheckLevel(const LevelFile& level, const std::string& fileName, const LevelInfo& catalogue,
                const CarSection& car, std::string& error) {
  const std::string stem = std::filesystem::path(fileName).stem().string();
  // The name without its extension must equal the scene inside, as the catalogue lookup that
  // follows goes by the scene inside the file.
  if (stem != level.scene) {
    return Fail(error, fileName, "holds scene \"" + level.scene + "\" but is named for \"" + stem + "\"");
  }
  const std::vector<LevelUse> uses = UsesOfScene(catalogue, level.scene);
  // An empty list would skip the loop at the end and let a level pass without its finish or target
  // being looked at.
  if (uses.empty()) return Fail(error, fileName, "no level or track of the catalogue races on " + level.scene);
  const engine::VertexPath path = BuildTrackPath(level);
  const float length = path.length();
  if (length < 100) return Fail(error, fileName, "the track is only " + Num(length) + " units long");
  // The first check to fail ends the chain, so its message is not overwritten by a later one.
  if (!CheckClearOfItself(path, fileName, error) || !CheckOnTrack(level, length, fileName, error) ||
      !CheckObstacles(level, car, fileName, error) || !CheckCameraClearance(level, path, fileName, error)) {
    return false;
  }
  for (const LevelUse& use : uses) {
    if (!CheckFinish(level, use, length, fileName, error) || !CheckTarget(level, use, fileName, error)) return false;
  }
  return true;
}

bool CheckLevelFile(const std::string& path, const LevelInfo& catalogue, std::string& error) {
  LevelFile level;
  // A load failure keeps the message Load wrote. After a successful load, messages carry the bare
  // file name without its folders.
  if (!LevelFile::Load(path, level, error)) return false;
  return CheckLevel(level, std::filesystem::path(path).filename().string(), catalogue, error);
}

}  // namespace scenes
