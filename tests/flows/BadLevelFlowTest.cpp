// A level file the checker refuses is refused by the game too: it says which
// file and field, and the run ends non-zero instead of waiting in an empty scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The game's data with one level file replaced.
struct GameDataWithLevel {
  // Owns the replacement folder, so this object must outlive the runs that use Env(). Its removal
  // deletes the links themselves and does not follow them into the source tree.
  TempDir dir{"coaster-gamedata"};
  GameDataWithLevel(const std::string& scene, const json& level) {
    const fs::path source = fs::path(COASTER_SOURCE_DIR) / "data";
    for (const auto& e : fs::directory_iterator(source)) {
      // "levels" is left out because it has to be a real directory here; as a link, the changed
      // level would land among the shipped ones.
      if (e.path().filename() != "levels") fs::create_symlink(e.path(), dir.path / e.path().filename());
    }
    fs::create_directories(dir.path / "levels");
    for (const auto& e : fs::directory_iterator(source / "levels")) {
      // The replaced level must not be linked: opening Sky_Level_1.json for writing through a link
      // would overwrite the shipped file.
      if (e.path().stem() != scene) fs::create_symlink(e.path(), dir.path / "levels" / e.path().filename());
    }
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // game starts.
    std::ofstream(dir.path / "levels" / (scene + ".json")) << level.dump();
  }
  std::string Env() const { return "COASTER_GAME_DATA='" + dir.path.string() + "'"; }
};

json ShippedLevel(const std::string& scene) {
  return json::parse(std::ifstream(fs::path(COASTER_SOURCE_DIR) / "data" / "levels" / (scene + ".json")));
}

TEST(BadLevelFlow, TheGameRefusesWhatTheCheckerRefuses) {
  struct Case {
    const char* label;
    void (*breakIt)(json&);
    const char* problem;  // follows "level Sky_Level_1 cannot be played: Sky_Level_1.json: "
  };
  const Case cases[] = {
      {"a point three billion units away", [](json& l) { l["track"]["containers"][0][1] = {0, 3e9, 0}; },
       "track.containers[0][1]: coordinates must be between"},
      {"no finish",
       [](json& l) {
         json kept = json::array();
         for (const auto& t : l["triggers"]) {
           if (t["kind"] != "Finish") kept.push_back(t);
         }
         l["triggers"] = kept;
       },
       "no finish"},
  };
  TempDir data("coaster-flow");
  for (const Case& c : cases) {
    json level = ShippedLevel("Sky_Level_1");
    c.breakIt(level);
    GameDataWithLevel game("Sky_Level_1", level);
    // Two ways to the same level, by scene name and as multi-player track 0 of Sky; both must give
    // the same refusal.
    for (const std::string args : {"--headless --scene Sky_Level_1 --frames 30",
                                   "--headless --autoplay --mp Sky 0"}) {
      const RunResult r =
          RunCoaster(args + " --data-dir '" + data.path.string() + "'", "", game.Env());
      // Exactly 1, since RunCoaster reports a crash by signal as -1, which a mere non-zero check
      // would accept.
      EXPECT_EQ(r.status, 1) << c.label << ", " << args << ": " << r.err;
      EXPECT_NE(r.err.find(std::string("coaster: level Sky_Level_1 cannot be played: Sky_Level_1.json: ") + c.problem),
                std::string::npos)
          << c.label << ", " << args << ": " << r.err;
    }
  }
}

}  // namespace
