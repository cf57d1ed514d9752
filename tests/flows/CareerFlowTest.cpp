#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FlowSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path DataFile(const std::string& relative) { return fs::path(COASTER_DATA_SOURCE) / relative; }

// Scene of single-player level `level` in the installed catalogue, "" when it has none.
std::string LevelScene(int level) {
  std::ifstream in(DataFile("catalogue/levels.json"));
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("SPLevels") || j["SPLevels"].size() <= static_cast<size_t>(level)) return "";
  return j["SPLevels"][static_cast<size_t>(level)].value("SceneName", "");
}

std::vector<nlohmann::json> JsonLines(const RunResult& r) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : r.Lines()) {
    if (line.empty() || line.front() != '{') continue;
    auto j = nlohmann::json::parse(line, nullptr, false);
    // Race summaries only; the career's purchases print their own lines.
    if (j.is_object() && j.contains("race")) out.push_back(std::move(j));
  }
  return out;
}

int Saved(const nlohmann::json& race, const char* key) { return race["saved"].value(key, -1); }

TEST(CareerFlow, ANewPlayerGoesThroughBothTutorialStagesToLevelTwoOnItsOwnSceneAndTheProgressIsSaved) {
  const std::string levelTwo = LevelScene(2);
  for (const std::string& scene : {std::string("Interaction"), levelTwo, LevelScene(3)}) {
    ASSERT_TRUE(!scene.empty() && fs::exists(DataFile("levels/" + scene + ".json")))
        << "no level file for '" << scene << "' under data/levels";
  }
  TempDir data("coaster-career");
  // --seconds bounds a build whose headless runner does not know --career yet (it would run plain frames).
  const RunResult r = RunCoaster("--headless --seed 5 --career 4 --seconds 120 --data-dir '" + data.path.string() + "'");
  const std::vector<nlohmann::json> races = JsonLines(r);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(races.size(), 4u) << r.out << "\n" << r.err;
  for (size_t i = 0; i < races.size(); ++i) {
    ASSERT_TRUE(races[i].is_object()) << r.out;
    EXPECT_EQ(races[i].value("race", 0), static_cast<int>(i) + 1);
    // The third race is the career's multi-player one when the menu offers a theme.
    if (i != 2) EXPECT_EQ(races[i].value("mode", -1), 0) << races[i].dump();
  }

  // The launch scene opens the menu scene, which for a new player is the tutorial's first stage.
  const nlohmann::json& one = races[0];
  EXPECT_EQ(one.value("scene", ""), "S_MainMenu") << one.dump();
  EXPECT_EQ(one.value("tutorial", -1), 1) << one.dump();
  EXPECT_EQ(one.value("level", -1), 0);
  ASSERT_EQ(one.value("outcome", ""), "LC") << "the bot finishes stage one: " << one.dump();
  EXPECT_EQ(Saved(one, "SP_PlayedCount"), 1);
  EXPECT_EQ(Saved(one, "UnlockedLevelsSP"), 1) << "level 1 is open from the start";

  // Next leads through the loading scene to stage two.
  const nlohmann::json& two = races[1];
  EXPECT_EQ(two.value("scene", ""), "Interaction") << two.dump();
  EXPECT_EQ(two.value("tutorial", -1), 2) << two.dump();
  EXPECT_EQ(Saved(two, "SelectedLevelSP"), 1);
  ASSERT_EQ(two.value("outcome", ""), "LC") << "the bot finishes stage two: " << two.dump();
  EXPECT_EQ(Saved(two, "UnlockedLevelsSP"), 2);
  EXPECT_EQ(Saved(two, "SP_PlayedCount"), 2);

  // Then, on the hub, every third race is a multi-player one when a track is
  // affordable: it leaves the single-player progress as it was.
  size_t sp = 2;
  if (races[2].value("mode", -1) == 1) {
    const nlohmann::json& versus = races[2];
    EXPECT_NE(versus["ai_outcome"], nullptr) << versus.dump();
    EXPECT_NE(versus.value("scene", "").find("_Level_"), std::string::npos) << versus.dump();
    EXPECT_EQ(Saved(versus, "UnlockedLevelsSP"), 2);
    EXPECT_EQ(Saved(versus, "SP_PlayedCount"), 2);
    sp = 3;
  }

  // Level 2 on its own scene, out of the tutorial; after a multi-player race
  // the result's home leads to "S_MainMenu", the hub over the selected level.
  const nlohmann::json& three = races[sp];
  EXPECT_EQ(three.value("scene", ""), sp == 3 ? std::string("S_MainMenu") : levelTwo) << three.dump();
  EXPECT_EQ(three.value("tutorial", -1), 0) << three.dump();
  EXPECT_EQ(Saved(three, "SelectedLevelSP"), 2);
  EXPECT_EQ(Saved(three, "SP_PlayedCount"), 3);
  if (sp == 2) {
    // The fourth race is level 3 after a win, level 2 again after a fail.
    const nlohmann::json& four = races[3];
    const bool threeWon = three.value("outcome", "") == "LC";
    EXPECT_EQ(Saved(three, "UnlockedLevelsSP"), threeWon ? 3 : 2);
    EXPECT_EQ(four.value("level", -1), threeWon ? 3 : 2) << four.dump();
    EXPECT_EQ(four.value("scene", ""), LevelScene(threeWon ? 3 : 2)) << four.dump();
  }
  const nlohmann::json& four = races[3];

  // What the last summary says is what the data folder keeps.
  const RunResult saved = RunCoaster("--headless --data-dir '" + data.path.string() + "' --script -",
                                     "get SelectedLevelSP\nget UnlockedLevelsSP\nget SP_PlayedCount\nquit\n");
  ASSERT_EQ(saved.status, 0) << saved.err;
  const auto lines = saved.Lines();
  ASSERT_EQ(lines.size(), 3u) << saved.out;
  EXPECT_EQ(lines[0], "SelectedLevelSP=" + std::to_string(Saved(four, "SelectedLevelSP")));
  EXPECT_EQ(lines[1], "UnlockedLevelsSP=" + std::to_string(Saved(four, "UnlockedLevelsSP")));
  EXPECT_EQ(lines[2], "SP_PlayedCount=" + std::to_string(Saved(four, "SP_PlayedCount")));
}

}  // namespace
