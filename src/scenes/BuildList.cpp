/*
 * Ties each scene name to the function that builds it. The order counts, because scenes can also
 * be loaded by index: the launch scene comes first, and the race HUD's home button loads index 0.
 */
#include "scenes/BuildList.h"

#include "platform/core/SceneManager.h"
#include "race/SceneNames.h"
#include "scenes/DemoScene.h"
#include "scenes/GiftPickScene.h"
#include "scenes/InitScene.h"
#include "scenes/LaunchScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SampleScenes.h"

namespace scenes {

// Every race scene: the fifteen theme tracks (single-player levels reuse them).
static const char* const kRaceScenes[] = {
    "Sky_Level_1",   "Sky_Level_2",   "Sky_Level_3",      "Choco_Level_1",    "Choco_Level_2",
    "Choco_Level_3", "Blue_Level_1",  "Blue_Level_2",     "Blue_Level_3",     "Mountain_Level_1",
    "Mountain_Level_2", "Mountain_Level_3", "Candy_Level_1", "Candy_Level_2", "Candy_Level_3",
};

void RegisterBuildList(engine::SceneManager& scenes) {
  scenes.Register(scene_names::kLaunch, BuildLaunchScene);
  scenes.Register(scene_names::kMainMenu, BuildMainMenuScene);
  scenes.Register(scene_names::kLoading, BuildLoadingScene);
  // Race scenes share one builder that takes the scene's name as well, so a small lambda supplies
  // the name.
  scenes.Register(scene_names::kTutorial, [](engine::Scene& s) { BuildRaceSceneFromFile(s, scene_names::kTutorial); });
  scenes.Register(scene_names::kGiftPick, BuildGiftPickScene);
  for (const char* name : kRaceScenes) {
    // The name is captured by value, since the loop variable is gone when the builder runs; the
    // literal it points to lives as long as the program.
    scenes.Register(name, [name](engine::Scene& s) { BuildRaceSceneFromFile(s, name); });
  }
  // Developer aids, reached with --scene.
  scenes.Register(scene_names::kInit, BuildInitScene);
  scenes.Register(scene_names::kDemo, BuildDemoScene);
  // The ad template's reference pages.
  RegisterSampleScenes(scenes);
}

}  // namespace scenes
