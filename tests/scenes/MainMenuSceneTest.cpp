// What "S_MainMenu" opens: the tutorial while it is unfinished, afterwards
// the hub over the selected level or, for a selected tutorial stage, over the
// player's current level.
#include <gtest/gtest.h>

#include "platform/storage/Prefs.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "scenes/HubBuilder.h"
#include "scenes/LaunchScene.h"

namespace {

using Prefs = S_PreferenceHandler;

struct MainMenuScene : ::testing::Test {
  void SetUp() override { engine::Prefs::OpenInMemory(); }
  void TearDown() override { engine::Prefs::Close(); }
};

TEST_F(MainMenuScene, TutorialOnlyWhileUnfinishedThenTheCurrentLevel) {
  const auto& levels = LevelInfo::Get().SPLevels;
  ASSERT_GE(levels.size(), 10u) << "no level catalogue";
  struct Case {
    int unlocked, selected;
    int level;  // -1: the tutorial
  } cases[] = {
      {1, 0, -1}, {1, 1, -1},  // the tutorial at the selected stage
      {2, 1, 2},               // HOME after the tutorial's second stage
      {5, 0, 5}, {6, 3, 3},    // a selected level past the tutorial stays
      {10, 1, 9},              // every level won: the last one
      {4, 12, 9}, {4, -2, 4},  // saved levels outside the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", selected " + std::to_string(c.selected));
    Prefs::UnlockedLevelsSP(c.unlocked);
    Prefs::SelectedLevelSP(c.selected);
    const std::string scene = scenes::MainMenuLevelScene();
    if (c.level < 0) {
      EXPECT_EQ(scene, "Interaction");
      EXPECT_EQ(Prefs::SelectedLevelSP(), c.selected);
      continue;
    }
    EXPECT_EQ(scene, levels[static_cast<size_t>(c.level)].SceneName);
    EXPECT_EQ(Prefs::SelectedLevelSP(), c.level);
  }
}

TEST_F(MainMenuScene, TheHubOpensOverSinglePlayerRacesButNotTheTutorialOrMultiPlayer) {
  Prefs::SelectedMode(0);
  EXPECT_TRUE(scenes::HubOpensOver("Sky_Level_2"));
  EXPECT_FALSE(scenes::HubOpensOver("Interaction"));
  Prefs::SelectedMode(1);
  EXPECT_FALSE(scenes::HubOpensOver("Sky_Level_2"));
}

}  // namespace
