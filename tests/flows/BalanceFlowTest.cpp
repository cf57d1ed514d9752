// Balance of the shipped levels, played headless by the built-in bot and by a
// player who never steers.
#include <gtest/gtest.h>

#include <filesystem>

#include "FlowSupport.h"

namespace {

// Finds the first "key": in the text and returns its value, or "" when the key is absent. From
// {"outcome":"LC","level":3} it gives LC without quotes, and 3 as the raw text up to the comma or
// brace. The opening quote in the tag keeps "outcome" from matching inside "ai_outcome".
std::string Field(const std::string& json, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const size_t at = json.find(tag);
  if (at == std::string::npos) return "";
  size_t from = at + tag.size(), to = from;
  if (json[from] == '"') {
    to = json.find('"', from + 1);
    return json.substr(from + 1, to - from - 1);
  }
  while (to < json.size() && json[to] != ',' && json[to] != '}') ++to;
  return json.substr(from, to - from);
}

bool LevelsShipped() { return std::filesystem::exists(std::string(COASTER_DATA_SOURCE) + "/levels/Sky_Level_1.json"); }

// A new data folder for each race keeps saved progress from leaking into the next, and the fixed
// seed makes a result comparable between runs.
RunResult Race(const std::string& args) {
  TempDir data("coaster-balance");
  return RunCoaster("--headless --seed 7 " + args + " --data-dir '" + data.path.string() + "'");
}

TEST(BalanceFlow, TheBotCompletesEverySinglePlayerLevel) {
  ASSERT_TRUE(LevelsShipped()) << "no level files in data/levels";
  for (int level = 0; level < 10; ++level) {
    const RunResult r = Race("--autoplay --level " + std::to_string(level));
    // A failed run ends the test here, while a wrong outcome below is only recorded, so the
    // remaining levels are still raced.
    ASSERT_EQ(r.status, 0) << "level " << level << ": " << r.err;
    EXPECT_EQ(Field(r.out, "outcome"), "LC") << "level " << level << ": " << r.out;
  }
}

TEST(BalanceFlow, APlayerWhoNeverSteersFailsTheLaterLevels) {
  ASSERT_TRUE(LevelsShipped()) << "no level files in data/levels";
  for (int level = 5; level < 10; ++level) {
    const RunResult r = Race("--autoplay=idle --level " + std::to_string(level));
    ASSERT_EQ(r.status, 0) << "level " << level << ": " << r.err;
    // A lost race still exits with 0; only the summary's outcome tells it from a win.
    EXPECT_EQ(Field(r.out, "outcome"), "LF") << "level " << level << ": " << r.out;
  }
}

TEST(BalanceFlow, EveryMultiPlayerTrackEndsDecided) {
  ASSERT_TRUE(LevelsShipped()) << "no level files in data/levels";
  for (const char* theme : {"Sky", "Choco", "Blue", "Mountain", "Candy"}) {
    for (int track = 0; track < 3; ++track) {
      const RunResult r = Race(std::string("--autoplay --mp ") + theme + " " + std::to_string(track));
      ASSERT_EQ(r.status, 0) << theme << " " << track << ": " << r.err;
      const std::string outcome = Field(r.out, "outcome");
      // Either result will do for the player and for the opponent; a missing field reads as "" and
      // fails.
      EXPECT_TRUE(outcome == "LC" || outcome == "LF") << theme << " " << track << ": " << r.out;
      const std::string ai = Field(r.out, "ai_outcome");
      EXPECT_TRUE(ai == "LC" || ai == "LF") << theme << " " << track << ": " << r.out;
    }
  }
}

}  // namespace
