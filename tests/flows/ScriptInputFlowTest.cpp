// Scripts drive the game through the same input path as a player.
#include <gtest/gtest.h>

#include <filesystem>

#include "FlowSupport.h"

namespace {

// Passes short scripts to a headless run of the game, then checks its exit status, printed race
// state and error text. The first script picks and loads a level, starts the race through the menu
// button, and prints the state before a key press, after it, and after a drag and a tap. The
// second taps a path that does not exist and must fail. Each run has its own temporary data
// folder, so no saved profile carries over between them.
bool LevelsShipped() { return std::filesystem::exists(std::string(COASTER_DATA_SOURCE) + "/levels/Sky_Level_1.json"); }

// Reads the digits right after the tag, so `"cars":3,` gives 3. A missing tag gives -1; missing
// from both prints, it fails the caller's comparison, as -1 is not -1 + 1.
int CarsIn(const std::string& raceJson) {
  const std::string tag = "\"cars\":";
  const size_t at = raceJson.find(tag);
  return at == std::string::npos ? -1 : std::stoi(raceJson.substr(at + tag.size()));
}

TEST(ScriptInputFlow, TapPathStartsTheRaceAndKeysReachTheGame) {
  ASSERT_TRUE(LevelsShipped()) << "no level files in data/levels";
  TempDir data("coaster-script-input");
  const RunResult r = RunCoaster("--headless --seed 1 --scene Demo --script - --data-dir '" + data.path.string() + "'",
                                 "set SelectedLevelSP int 3\n"
                                 "load Sky_Level_1\n"
                                 "wait 1\n"
                                 "tap Menu/Hub/Btn_Start\n"
                                 "until state GamePlay 2\n"
                                 // Steering (and the developer keys) unlock at the first chase view, 34 units in.
                                 "wait 12\n"
                                 "print race\n"
                                 "key Space\n"
                                 "print race\n"
                                 "drag 300 800 700 800 0.3\n"
                                 "tap 540 1200\n"
                                 "print race\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_NE(lines[0].find("\"state\":\"GamePlay\""), std::string::npos) << "the tap on the start button started the race: " << lines[0];
  EXPECT_EQ(CarsIn(lines[1]), CarsIn(lines[0]) + 1) << "the developer key Space adds a car";
  EXPECT_NE(lines[2].find("\"state\":\"GamePlay\""), std::string::npos) << lines[2];
}

TEST(ScriptInputFlow, TapOnAMissingPathFailsTheScript) {
  TempDir data("coaster-script-input");
  const RunResult r = RunCoaster("--headless --scene Demo --script - --data-dir '" + data.path.string() + "'",
                                 "tap HUD/No_Such_Button\n");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("script line 1: no active UI object at 'HUD/No_Such_Button'"), std::string::npos) << r.err;
}

}  // namespace
