// Whole-game runs through the menu hub, as a player taps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FlowSupport.h"

namespace {

bool LevelsShipped() { return std::filesystem::exists(std::string(COASTER_DATA_SOURCE) + "/levels/Sky_Level_1.json"); }

// The JSON lines of a run (print ui, print race, print field ...), in order.
std::vector<nlohmann::json> JsonLines(const RunResult& r) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : r.Lines()) {
    if (!line.empty() && line.front() == '{') out.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return out;
}

std::string Value(const RunResult& r, const std::string& key) {
  for (const std::string& line : r.Lines()) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "<missing>";
}

TEST(MenuFlow, ANewPlayerFinishesTheTutorialBuysABoosterOnTheHubAndWinsALevelFromTheList) {
  if (!LevelsShipped()) GTEST_SKIP() << "no level files in data/levels";
  TempDir data("coaster-menu-flow");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  // The two tutorial stages, as the career bot plays them from the launch scene.
  const RunResult tutorial = RunCoaster("--headless --seed 5 --career 2" + dir);
  ASSERT_EQ(tutorial.status, 0) << tutorial.err;

  // The next start of the game opens the hub over the player's current level.
  const RunResult r = RunCoaster("--headless --seed 5 --script -" + dir,
                                 "until scene S_MainMenu 10\n"
                                 "wait 1\n"
                                 "print ui\n"
                                 "get SelectedLevelSP\n"
                                 "set Coins int 120\n"
                                 "set Booster int 3\n"
                                 "frames 1\n"
                                 "tap @S_Mainmenu.BoosterUpgradeClick\n"
                                 "get Booster\n"
                                 "get Coins\n"
                                 "tap @S_Mainmenu.ModesClick\n"
                                 "wait 0.6\n"
                                 "tap @S_ModeSelectionPageHandler.SinglePlayerClick\n"
                                 "wait 0.6\n"
                                 "print ui\n"
                                 "print field S_LevelSelectionItem[2].m_RaysEffect\n"
                                 "print field S_LevelSelectionItem[3].m_RaysEffect\n"
                                 "tap @S_LevelSelectionItem[2].PlayBtnClick\n"
                                 "until scene LoadingScene 2\n"
                                 "until scene Candy_Level_1 10\n"
                                 "wait 1\n"
                                 "print ui\n"
                                 "autoplay on\n"
                                 "until state over 300\n"
                                 "print race\n"
                                 "get UnlockedLevelsSP\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto lines = JsonLines(r);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0]["page"], "Menu") << lines[0];
  EXPECT_EQ(lines[0]["shown"], nlohmann::json::array({"S_Mainmenu"})) << lines[0];
  EXPECT_EQ(Value(r, "SelectedLevelSP"), "2") << "past the tutorial the hub plays the current level";
  EXPECT_EQ(Value(r, "Booster"), "4");
  EXPECT_EQ(Value(r, "Coins"), "20");
  EXPECT_EQ(lines[1]["page"], "SinglePlayerLvlSelection") << lines[1];
  EXPECT_EQ(lines[2]["visible"], true) << "level 2 is the current one";
  EXPECT_EQ(lines[3]["visible"], false);
  EXPECT_EQ(lines[4]["shown"], nlohmann::json::array({"S_Mainmenu"})) << "the level opens with the hub up";
  const nlohmann::json& race = lines[5];
  EXPECT_EQ(race["scene"], "Candy_Level_1");
  EXPECT_EQ(race["mode"], 0);
  EXPECT_EQ(race["state"], "LC") << race;
  EXPECT_EQ(Value(r, "UnlockedLevelsSP"), "3");
}

}  // namespace
