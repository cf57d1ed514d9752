#include "scenes/LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/spline/BezierPath.h"
#include "race/LevelInfo.h"
#include "scenes/LevelFile.h"

namespace scenes {

namespace {

constexpr const char* kTutorialScene = "Interaction";
// Single-player levels below this index race in the tutorial scene.
constexpr int kTutorialLevels = 2;

std::string Num(float x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

bool InStage(const LevelTrigger& t, int stage) { return t.stage == 0 || t.stage == stage; }

// The first volume with this tag that the given stage sees; nullptr when none.
const LevelTrigger* First(const LevelFile& level, const std::string& tag, int stage) {
  const LevelTrigger* best = nullptr;
  for (const auto& t : level.triggers) {
    if (t.tag == tag && InStage(t, stage) && (!best || t.distance < best->distance)) best = &t;
  }
  return best;
}

const LevelTrigger* FirstOfKind(const LevelFile& level, const std::string& kind, int stage) {
  const LevelTrigger* best = nullptr;
  for (const auto& t : level.triggers) {
    if (t.kind == kind && InStage(t, stage) && (!best || t.distance < best->distance)) best = &t;
  }
  return best;
}

bool Fail(std::string& error, const std::string& file, const std::string& problem) {
  error = file + ": " + problem;
  return false;
}

bool CheckOnTrack(const LevelFile& level, float length, const std::string& file, std::string& error) {
  for (size_t i = 0; i < level.triggers.size(); ++i) {
    const LevelTrigger& t = level.triggers[i];
    const std::string at = "triggers[" + std::to_string(i) + "] (" + t.name + ")";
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
  std::vector<engine::Vec3> points;
  for (float d = 0; d <= path.length(); d += kStep) {
    points.push_back(path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop));
  }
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

bool CheckFinish(const LevelFile& level, const LevelUse& use, float length, const std::string& file,
                 std::string& error) {
  const std::string who = " for " + use.label;
  const LevelTrigger* entry = First(level, "Finish_Entry", use.stage);
  const LevelTrigger* finish = First(level, "Finish", use.stage);
  if (!entry) return Fail(error, file, "no finish entry (a volume tagged Finish_Entry)" + who);
  if (!finish) return Fail(error, file, "no finish (a volume tagged Finish)" + who);
  if (entry->distance >= finish->distance) {
    return Fail(error, file, "the finish entry at " + Num(entry->distance) + " does not come before the finish at " +
                                 Num(finish->distance) + who);
  }
  if (finish->distance + kRunOut > length) {
    return Fail(error, file, "the finish at " + Num(finish->distance) + " leaves less than " + Num(kRunOut) +
                                 " units of track before its end at " + Num(length));
  }
  const LevelTrigger* aiEntry = FirstOfKind(level, "FinishEntry", use.stage);
  if (use.multiPlayer && (!aiEntry || aiEntry->distance >= finish->distance)) {
    return Fail(error, file, "no FinishEntry trigger for the AI before the finish" + who);
  }
  return true;
}

bool CheckTarget(const LevelFile& level, const LevelUse& use, const std::string& file, std::string& error) {
  int pickups = 0;
  for (const auto& t : level.triggers) pickups += (t.kind == "Coaster" && InStage(t, use.stage)) ? 1 : 0;
  const int most = use.initialCars + pickups;
  if (most < use.target + kTargetMargin) {
    return Fail(error, file, use.label + " needs " + std::to_string(use.target) + " cars and " +
                                 std::to_string(kTargetMargin) + " spare, but the train can reach only " +
                                 std::to_string(use.initialCars) + " + " + std::to_string(pickups) +
                                 " pickups = " + std::to_string(most));
  }
  return true;
}

}  // namespace

std::vector<LevelUse> UsesOfScene(const LevelInfo& catalogue, const std::string& scene) {
  std::vector<LevelUse> uses;
  for (size_t i = 0; i < catalogue.SPLevels.size(); ++i) {
    const LevelData& d = catalogue.SPLevels[i];
    const bool tutorial = static_cast<int>(i) < kTutorialLevels;
    if (d.SceneName != scene && !(tutorial && scene == kTutorialScene)) continue;
    const int stage = tutorial && scene == kTutorialScene ? static_cast<int>(i) + 1 : 0;
    uses.push_back({"single-player level " + std::to_string(i + 1), d.Initail_Coasters, d.LevelTarget, stage, false});
  }
  for (const Theme& theme : catalogue.m_Themes) {
    for (size_t i = 0; i < theme.LevelsInTheme.size(); ++i) {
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
  if (level.track.Isreverse) std::reverse(points.begin(), points.end());
  engine::BezierPath bezier(std::move(points));
  bezier.SetGlobalNormalsAngle(level.track.globalangle);
  return engine::VertexPath(bezier);
}

bool CheckLevel(const LevelFile& level, const std::string& fileName, const LevelInfo& catalogue, std::string& error) {
  const std::string stem = std::filesystem::path(fileName).stem().string();
  if (stem != level.scene) {
    return Fail(error, fileName, "holds scene \"" + level.scene + "\" but is named for \"" + stem + "\"");
  }
  const std::vector<LevelUse> uses = UsesOfScene(catalogue, level.scene);
  if (uses.empty()) return Fail(error, fileName, "no level or track of the catalogue races on " + level.scene);
  const engine::VertexPath path = BuildTrackPath(level);
  const float length = path.length();
  if (length < 100) return Fail(error, fileName, "the track is only " + Num(length) + " units long");
  if (!CheckClearOfItself(path, fileName, error) || !CheckOnTrack(level, length, fileName, error)) return false;
  for (const LevelUse& use : uses) {
    if (!CheckFinish(level, use, length, fileName, error) || !CheckTarget(level, use, fileName, error)) return false;
  }
  return true;
}

bool CheckLevelFile(const std::string& path, const LevelInfo& catalogue, std::string& error) {
  LevelFile level;
  if (!LevelFile::Load(path, level, error)) return false;
  return CheckLevel(level, std::filesystem::path(path).filename().string(), catalogue, error);
}

}  // namespace scenes
