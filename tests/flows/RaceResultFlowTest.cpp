/*
 * Plays one scripted single-player race and compares the coins and unlocked level it leaves with
 * the reward read from the game's own catalogue, so a change of reward there needs no change here.
 * A short probe run comes first, so a scene that cannot be loaded is reported as such and not as a
 * failed race. Both runs use the same data folder and seed. The race script therefore sets mode,
 * level, progress and coins itself before loading the scene, and the result depends on that one
 * race.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FlowSupport.h"

namespace {

// Single-player level 1, the Sky theme's first track: a level the bot completes.
constexpr int kLevel = 1;
// Has to name the scene of kLevel: the script selects the level by number but loads the scene by
// this name.
constexpr const char* kScene = "Sky_Level_1";

// Returns -1 when the catalogue is unreadable or malformed, the list is too short or the entry has
// no reward. The level indexes the list directly, counting from 0, so level 1 is the second entry
// and a list of one entry gives -1.
int LevelReward(int level) {
  std::ifstream in(std::filesystem::path(COASTER_DATA_SOURCE) / "catalogue" / "levels.json");
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("SPLevels") || j["SPLevels"].size() <= static_cast<size_t>(level)) return -1;
  return j["SPLevels"][static_cast<size_t>(level)].value("LevelReward", -1);
}

// The level file, the race scene in the build list, and the HUD canvas in that scene.
bool RaceSceneIsBuilt(const std::string& dataDir) {
  // The file check comes first because it is cheap and spares starting the game.
  const auto levelFile = std::filesystem::path(COASTER_DATA_SOURCE) / "levels" / (std::string(kScene) + ".json");
  if (!std::filesystem::exists(levelFile)) return false;
  const std::string probe = std::string("load ") + kScene + "\nwait 0.1\nprint object HUD\nquit\n";
  return RunCoaster("--headless --script -" + dataDir, probe).status == 0;
}

}  // namespace

// A player taps start, races to the finish and sees the level-complete
// screen; the level's coins and the next level are in the saved settings.
TEST(RaceResultFlow, SinglePlayerRaceFromStartToTheResultPaysAndUnlocks) {
  TempDir data("coaster-race-result");
  // Holds command-line options, not just a path; the leading space lets it follow "--script -"
  // directly.
  const std::string dataDir = " --data-dir '" + data.path.string() + "' --seed 11";
  ASSERT_TRUE(RaceSceneIsBuilt(dataDir)) << "the race scene " << kScene << " is not built (no data/levels/" << kScene
                                         << ".json, no race scene in the build list, or no HUD in the race scene)";
  const int reward = LevelReward(kLevel);
  // Zero is refused as well: the wallet starts at 0, so a zero reward would look the same as no
  // payout.
  ASSERT_GT(reward, 0) << "no LevelReward for level " << kLevel << " in data/catalogue/levels.json";

  const std::string level = std::to_string(kLevel);
  const std::string script = "set SelectedMode int 0\n"
                             "set SelectedLevelSP int " + level + "\n"
                             "set UnlockedLevelsSP int " + level + "\n"
                             "set Coins int 0\n"
                             "load " + kScene + "\n"
                             "until active Menu/Hub/Btn_Start 10\n"
                             "wait 0.5\n"
                             "tap @S_Mainmenu.StartBtnClick\n"
                             "autoplay on\n"
                             "until state over 600\n"
                             "print race\n"
                             "until active HUD/LC/SP 10\n"
                             "wait 2\n"
                             "get Coins\n"
                             "get UnlockedLevelsSP\n"
                             "quit\n";
  const RunResult r = RunCoaster("--headless --script -" + dataDir, script);
  ASSERT_EQ(r.status, 0) << r.err << "\n" << r.out;
  const auto lines = r.Lines();
  // One print and two get commands answer; the indexes below follow their order.
  ASSERT_EQ(lines.size(), 3u) << r.out;
  const auto race = nlohmann::json::parse(lines[0], nullptr, false);
  EXPECT_EQ(race.value("state", ""), "LC") << lines[0];
  // With coins set to 0 before the race, the whole balance is the reward.
  EXPECT_EQ(lines[1], "Coins=" + std::to_string(reward));
  EXPECT_EQ(lines[2], "UnlockedLevelsSP=" + std::to_string(kLevel + 1));
}
