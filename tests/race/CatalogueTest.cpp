/*
 * Checks the level and coaster catalogues from both sides: the shipped data must load with its
 * expected counts, names and order, and broken data must be refused with an exact message. The
 * good cases read from the engine's data root, while the bad ones write small files to a temporary
 * folder and load from there. Load reports through its return value and an error string, and the
 * tests print or compare that string.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/DataPath.h"
#include "race/CoasterDetails.h"
#include "race/LevelInfo.h"

namespace fs = std::filesystem;

TEST(Catalogue, ShippedCataloguesLoadWithTheirShape) {
  LevelInfo levels;
  CoasterDetails coasters;
  std::string error;
  ASSERT_TRUE(LevelInfo::Load(engine::DataRoot(), levels, error)) << error;
  ASSERT_TRUE(CoasterDetails::Load(engine::DataRoot(), coasters, error)) << error;

  // A fatal check, because the loop below indexes the first ten levels directly.
  ASSERT_EQ(levels.SPLevels.size(), 10u);
  const char* scenes[] = {"Mountain_Level_1", "Sky_Level_1",      "Candy_Level_1", "Sky_Level_2",
                          "Choco_Level_1",    "Mountain_Level_2", "Blue_Level_1",  "Choco_Level_2",
                          "Blue_Level_2",     "Choco_Level_3"};
  // Order matters as well as content, since a level is looked up by its index in SPLevels.
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(levels.SPLevels[i].SceneName, scenes[i]);
  const char* themes[] = {"Sky", "Choco", "Blue", "Mountain", "Candy"};
  ASSERT_EQ(levels.m_Themes.size(), 5u);
  for (size_t t = 0; t < 5; ++t) {
    EXPECT_EQ(levels.m_Themes[t].ThemeName, themes[t]);
    EXPECT_EQ(levels.m_Themes[t].LevelsInTheme.size(), 3u);
  }
  EXPECT_EQ(levels._sOpponentNames.size(), 424u);

  ASSERT_EQ(coasters.m_Coasters.size(), 10u);
  for (const auto& c : coasters.m_Coasters) {
    ASSERT_EQ(c.Speeds.size(), 5u) << c.Name;
    for (float s : c.Speeds) EXPECT_GT(s, 0) << c.Name;
  }
}

// Neighbours are compared from the second level on. Equal values pass, so targets and rewards may
// stay level but must not fall.
TEST(Catalogue, LaterLevelsAskForMoreCars) {
  LevelInfo levels;
  std::string error;
  ASSERT_TRUE(LevelInfo::Load(engine::DataRoot(), levels, error)) << error;
  for (size_t i = 1; i < levels.SPLevels.size(); ++i) {
    EXPECT_GE(levels.SPLevels[i].LevelTarget, levels.SPLevels[i - 1].LevelTarget);
    EXPECT_GE(levels.SPLevels[i].LevelReward, levels.SPLevels[i - 1].LevelReward);
  }
}

TEST(Catalogue, FindStaysInsideTheCatalogue) {
  const LevelInfo& levels = LevelInfo::Get();
  // With a first argument of 1 the next two pick theme and level; with 0 only the last one counts,
  // as an index into SPLevels. The result points into the catalogue itself, and an index one past
  // the end or below zero gives null.
  EXPECT_EQ(levels.Find(1, 4, 2, 0), &levels.m_Themes[4].LevelsInTheme[2]);
  EXPECT_EQ(levels.Find(0, 0, 0, 9), &levels.SPLevels[9]);
  EXPECT_EQ(levels.Find(1, 5, 0, 0), nullptr);
  EXPECT_EQ(levels.Find(1, 0, 3, 0), nullptr);
  EXPECT_EQ(levels.Find(0, 0, 0, 10), nullptr);
  EXPECT_EQ(levels.Find(0, 0, 0, -1), nullptr);
}

// A malformed file is refused with a message naming the file and the field.
TEST(Catalogue, MalformedFilesNameTheFileAndField) {
  struct Case {
    const char* levelsJson;
    const char* expected;
  };
  const Case cases[] = {
      {"{", "levels.json: not valid JSON"},
      {R"({"m_Themes": [], "spr_Opp": []})", "levels.json: SPLevels: is missing"},
      {R"({"SPLevels": [{"Level": "A", "Initail_Coasters": 0, "LevelTarget": 1, "LevelReward": 1, "SceneName": "X"}]})",
       "levels.json: SPLevels[0].Initail_Coasters: must be between 1 and 60"},
      {R"({"SPLevels": [{"Level": "A", "Initail_Coasters": 2, "LevelTarget": "many", "LevelReward": 1, "SceneName": "X"}]})",
       "levels.json: SPLevels[0].LevelTarget: expected an integer"},
  };
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("coaster_catalogue_test-" + std::to_string(::getpid()));
  fs::create_directories(dir / "catalogue");
  // A names file is supplied so that the refusals come from levels.json and not from its absence.
  std::ofstream(dir / "catalogue/opponent_names.txt") << "Ada12\n";
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Opening it again truncates the file, so each case replaces the one before.
    std::ofstream(dir / "catalogue/levels.json") << c.levelsJson;
    LevelInfo out;
    std::string error;
    EXPECT_FALSE(LevelInfo::Load(dir.string(), out, error));
    EXPECT_EQ(error, c.expected);
  }
  std::ofstream(dir / "catalogue/coasters.json")
      << R"({"m_Coasters": [{"Name": "A", "OffsetBWTrailers": 0.75, "Speeds": [1, 2, 0, 4, 5], "look": {}}]})";
  CoasterDetails coasters;
  std::string error;
  EXPECT_FALSE(CoasterDetails::Load(dir.string(), coasters, error));
  // Speeds has the required five entries, but the third is 0, hence index 2 in the message.
  EXPECT_EQ(error, "coasters.json: m_Coasters[0].Speeds[2]: must be a speed above 0");
  fs::remove_all(dir);
}
