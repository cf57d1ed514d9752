/*
 * Runs whole headless races and checks the JSON summary that each one prints. RunRace starts the
 * program with a fixed seed and its own data directory, and ExpectSummaryShape checks the fields
 * common to single-player and multiplayer races. The tests then compare the bot, the idle player
 * and the skill levels between them, which works because the same seed gives the same race. The
 * last ones drive the bot from a script and check that bad skill values are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "FlowSupport.h"

namespace {

// Looks in the source data, so that a level file that is not there is reported as such and not as
// a failed race.
bool LevelFileExists(const std::string& scene) {
  return std::filesystem::exists(std::filesystem::path(COASTER_DATA_SOURCE) / "levels" / (scene + ".json"));
}

// Runs one headless race and returns its one-line summary (the last line that is a JSON object).
nlohmann::json RunRace(const std::string& args) {
  // Each race gets a directory of its own, so no progress saved by one run can change the next.
  TempDir data("coaster-autoplay");
  const RunResult r = RunCoaster("--headless --seed 11 " + args + " --data-dir '" + data.path.string() + "'");
  EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
  const auto lines = r.Lines();
  // Searched from the end, since other output may come first. With exceptions switched off, a
  // broken line yields a discarded value instead of throwing.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (!it->empty() && it->front() == '{') return nlohmann::json::parse(*it, nullptr, false);
  }
  ADD_FAILURE() << args << ": no summary line in\n" << r.out << "\n" << r.err;
  return nlohmann::json::object();
}

// The fallback values are chosen to fail their checks: a missing mode reads as -1, a missing
// target as 0 and a missing wall time as -1. `mode` is 0 for single player and 1 for multiplayer.
void ExpectSummaryShape(const nlohmann::json& s, int mode) {
  const char* keys[] = {"scene", "mode", "outcome", "cars", "target", "coins", "race_seconds", "ai_outcome", "wall_ms"};
  for (const char* k : keys) EXPECT_TRUE(s.contains(k)) << k << " missing in " << s.dump();
  EXPECT_EQ(s.value("mode", -1), mode);
  const std::string outcome = s.value("outcome", "");
  EXPECT_TRUE(outcome == "LC" || outcome == "LF") << s.dump();
  EXPECT_GT(s.value("target", 0), 0);
  EXPECT_GT(s.value("race_seconds", 0.0), 5.0) << "a race over a whole track takes more than a few seconds";
  EXPECT_GE(s.value("wall_ms", -1.0), 0.0);
}

}  // namespace

TEST(AutoplayFlow, TheBotCompletesAnEasyLevelAndAnIdlePlayerEndsWithNoMoreCars) {
  // Single-player level 1 is the Sky theme's first track.
  ASSERT_TRUE(LevelFileExists("Sky_Level_1")) << "no level file data/levels/Sky_Level_1.json";
  const nlohmann::json bot = RunRace("--autoplay --level 1");
  ExpectSummaryShape(bot, 0);
  EXPECT_EQ(bot.value("scene", ""), "Sky_Level_1");
  EXPECT_EQ(bot.value("outcome", ""), "LC") << bot.dump();
  // If both fields were missing this would compare 0 with 1 and fail, not pass by accident.
  EXPECT_GE(bot.value("cars", 0), bot.value("target", 1));
  EXPECT_TRUE(bot["ai_outcome"].is_null());

  const nlohmann::json idle = RunRace("--autoplay=idle --level 1");
  ExpectSummaryShape(idle, 0);
  // The idle player may do as well as the bot, but not better.
  EXPECT_LE(idle.value("cars", 99), bot.value("cars", 0)) << "idle " << idle.dump() << "\nbot " << bot.dump();
}

TEST(AutoplayFlow, AMultiPlayerRaceReportsTheAIsOutcome) {
  ASSERT_TRUE(LevelFileExists("Sky_Level_1")) << "no level file data/levels/Sky_Level_1.json";
  const nlohmann::json s = RunRace("--autoplay --mp Sky 0");
  ExpectSummaryShape(s, 1);
  // Anything but a string, such as the null of a single-player race, becomes "" and fails the next
  // check.
  const std::string ai = s["ai_outcome"].is_string() ? s["ai_outcome"].get<std::string>() : "";
  EXPECT_TRUE(ai == "LC" || ai == "LF") << s.dump();
  // Both trains cannot be ahead at their finish entries.
  if (s.value("outcome", "") == "LC") {
    EXPECT_EQ(ai, "LF");
  }
}

namespace {
// Takes a copy, so the caller's summary keeps its field. The wall time differs from run to run and
// would spoil a comparison of whole summaries.
nlohmann::json WithoutWallTime(nlohmann::json s) {
  s.erase("wall_ms");
  return s;
}
}  // namespace

TEST(AutoplayFlow, ASkilledPlayerSpansTheIdlePlayerToTheBotAndRepeatsWithItsSeed) {
  ASSERT_TRUE(LevelFileExists("Blue_Level_2")) << "no level file data/levels/Blue_Level_2.json";
  // Level 8: the idle player and the bot end it differently, so the ends are told apart.
  const nlohmann::json bot = WithoutWallTime(RunRace("--autoplay --level 8"));
  const nlohmann::json idle = WithoutWallTime(RunRace("--autoplay=idle --level 8"));
  // If both ends gave the same race, the two comparisons below could not tell whether the skill
  // was applied at all.
  ASSERT_NE(bot, idle);
  // Skill 1 and skill 0 must match the bot and the idle player in every remaining field, not just
  // in the outcome.
  EXPECT_EQ(WithoutWallTime(RunRace("--autoplay=skill:1 --level 8")), bot);
  EXPECT_EQ(WithoutWallTime(RunRace("--autoplay=skill:0 --level 8")), idle);
  const nlohmann::json middling = WithoutWallTime(RunRace("--autoplay=skill:0.5 --level 8"));
  ExpectSummaryShape(RunRace("--autoplay=skill:0.5 --level 8"), 0);
  EXPECT_EQ(WithoutWallTime(RunRace("--autoplay=skill:0.5 --level 8")), middling) << "the same seed plays the same race";
}

TEST(AutoplayFlow, AScriptPlaysWithASkilledPlayer) {
  ASSERT_TRUE(LevelFileExists("Sky_Level_1")) << "no level file data/levels/Sky_Level_1.json";
  TempDir data("coaster-autoplay-skill");
  // Here the autoplay comes from a script command after the level is loaded. The script waits for
  // the race to be over before it prints, so the output must hold a state.
  const RunResult r = RunCoaster("--headless --seed 3 --data-dir '" + data.path.string() + "' --script -",
                                 "set SelectedLevelSP int 3\nload Sky_Level_2\nautoplay skill 0.6\n"
                                 "until state over 300\nprint race\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"state\""), std::string::npos) << r.out;
}

// Covers values just outside the range, text that is no number, a missing or extra value and an
// unknown mode. NaN needs its own case because it compares false with both bounds.
TEST(AutoplayFlow, ASkillOutsideZeroToOneIsRefused) {
  for (const char* bad : {"--autoplay=skill:1.5", "--autoplay=skill:-0.1", "--autoplay=skill:nan", "--autoplay=skill:",
                          "--autoplay=skill:x", "--autoplay=clever"}) {
    // On the command line a bad skill has its own exit status, 2.
    EXPECT_EQ(RunCoaster(std::string("--headless ") + bad + " --level 1").status, 2) << bad;
  }
  for (const char* line : {"autoplay skill 2", "autoplay skill nan", "autoplay skill", "autoplay skill 0.5 1"}) {
    TempDir data("coaster-autoplay-skill");
    const RunResult r = RunCoaster("--headless --data-dir '" + data.path.string() + "' --script -", std::string(line) + "\n");
    // From a script any failing status will do, but the error has to name the command.
    EXPECT_NE(r.status, 0) << line;
    EXPECT_NE(r.err.find("autoplay"), std::string::npos) << line << ": " << r.err;
  }
}
