// coaster_levelgen: writes the race scenes' level files.
//
//   coaster_levelgen [--out DIR] [--seed N] [--only SCENE]
//
// Every file is checked by the level validator before it is written; a
// level that fails is drawn again with the next seed (up to ten times).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "CarSection.h"
#include "LevelPlanner.h"
#include "LevelWriter.h"
#include "platform/core/DataPath.h"
#include "race/LevelInfo.h"
#include "scenes/LevelCheck.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

struct Options {
  std::string out = engine::DataPath("levels");
  std::uint64_t seed = 20261223;
  std::string only;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value matches no branch below and ends in the usage
    // message.
    const bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (a == "--seed" && hasValue) {
      o.seed = std::stoull(argv[++i]);
    } else if (a == "--only" && hasValue) {
      o.only = argv[++i];
    } else {
      std::cerr << "usage: coaster_levelgen [--out DIR] [--seed N] [--only SCENE]\n";
      return false;
    }
  }
  return true;
}

// The tutorial first, then the tracks theme by theme, easiest first.
std::vector<ScenePlan> Scenes(const LevelInfo& catalogue, std::uint64_t seed) {
  // The tutorial uses the seed itself, while the other fifteen scenes get seed * 100 + 1 to 15, so
  // seed 7 gives 701 to 715. Seeds depend on a scene's place in the lists, so reordering the
  // themes changes the levels.
  std::vector<ScenePlan> plans{{"Interaction", "Sky", 0, {}, seed}};
  const char* themes[] = {"Sky", "Choco", "Blue", "Mountain", "Candy"};
  for (int t = 0; t < 5; ++t) {
    for (int i = 0; i < 3; ++i) {
      // Runs evenly from 0 for the first track to 1 for the fifteenth; Blue_Level_1 is 6 / 14,
      // about 0.43.
      const float difficulty = static_cast<float>(t * 3 + i) / 14.0f;
      plans.push_back({std::string(themes[t]) + "_Level_" + std::to_string(i + 1), themes[t], difficulty, {},
                       seed * 100 + static_cast<std::uint64_t>(t * 3 + i + 1)});
    }
  }
  // Looked up last because the catalogue is searched by scene name.
  for (auto& s : plans) s.uses = scenes::UsesOfScene(catalogue, s.scene);
  return plans;
}

// Prints one line of figures for a finished level. passLean ends as the largest clearing lean
// among the obstacles, to be compared with the design lean printed beside it.
void Summary(const scenes::LevelFile& level, const ScenePlan& plan, const CarSection& car) {
  int counts[5] = {0, 0, 0, 0, 0};
  float finish = 0, passLean = 0;
  const char* kinds[] = {"Obstacle", "Coaster", "Coin", "Booster", "Shield"};
  for (const auto& t : level.triggers) {
    // The order of kinds must match the order in which counts is printed below.
    for (int k = 0; k < 5; ++k) counts[k] += t.kind == kinds[k] ? 1 : 0;
    if (t.tag == "Finish") finish = t.distance;
    if (t.kind == "Obstacle") passLean = std::max(passLean, std::fabs(car.ClearingLean(scenes::SectionOf(t), 0)));
  }
  // About 10 s x base speed of track is covered in the first 16 s from rest.
  auto seconds = [&](float v) { return 16 + (finish - 10 * v) / v; };
  // The formula reduces to finish / v + 6, so a finish at 600 gives 46 s at speed 15 and 81 s at
  // speed 8.
  std::printf("%-18s difficulty %.2f  finish %5.0f  race %4.0f-%3.0f s  obstacles %2d (lean %2.0f, passed from %4.1f)"
              "  cars +%2d  coins %2d  boosters %d  shields %d\n",
              plan.scene.c_str(), plan.difficulty, finish, seconds(15), seconds(8), counts[0], DesignLean(plan),
              passLean, counts[1], counts[2], counts[3], counts[4]);
}

// Plans, checks, writes and reads back one scene. Only a failed plan or check leads to a redraw,
// and each attempt starts with an empty level, so nothing from a rejected draw carries over.
bool Generate(const ScenePlan& first, const CarSection& car, const LevelInfo& catalogue, const std::string& dir) {
  ScenePlan plan = first;
  for (int attempt = 0; attempt < 10; ++attempt, ++plan.seed) {
    scenes::LevelFile level;
    std::string error;
    const std::string file = plan.scene + ".json";
    if (!PlanLevel(plan, car, level, error) || !scenes::CheckLevel(level, file, catalogue, car, error)) {
      std::cerr << "redrawing " << plan.scene << ": " << error << "\n";
      continue;
    }
    const std::string path = (fs::path(dir) / file).string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read back. A failed write also shows up there, and ends the scene at once since another
    // seed would not cure it.
    std::ofstream(path) << LevelJson(level);
    if (!scenes::CheckLevelFile(path, catalogue, error)) {
      std::cerr << "written file does not read back: " << error << "\n";
      return false;
    }
    Summary(level, plan, car);
    return true;
  }
  std::cerr << plan.scene << ": no valid level in ten draws\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) return 2;
  LevelInfo catalogue;
  std::string error;
  if (!LevelInfo::Load(engine::DataRoot(), catalogue, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  CarSection car;
  // The same car section serves planning, checking and the summary, so all three measure leans
  // against one shape.
  if (!CarSection::FromTemplate(car, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  fs::create_directories(options.out);
  bool ok = true;
  for (const ScenePlan& plan : Scenes(catalogue, options.seed)) {
    // Seeds were assigned before this filter, so a scene made alone equals the one from a full run
    // with the same seed.
    if (!options.only.empty() && plan.scene != options.only) continue;
    // Generate stands left of && so that the remaining scenes are still made after one fails; the
    // failure only shows in the exit code.
    ok = Generate(plan, car, catalogue, options.out) && ok;
  }
  return ok ? 0 : 1;
}
