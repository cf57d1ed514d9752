#pragma once
// The launch scene (build position 0): the objects that live for the whole
// run (sound manager) and the launch overlay, then the menu.
#include <string>

namespace engine {
class Scene;
}

namespace scenes {

// Seconds the launch overlay shows before the menu loads.
inline constexpr float kLaunchSeconds = 3.0f;

void BuildLaunchScene(engine::Scene& scene);
// Single-player levels below this one are the tutorial's two stages.
inline constexpr int kFirstLevelAfterTutorial = 2;

// "S_MainMenu": the race scene of the selected single-player level with the
// hub over it; the tutorial (at the selected stage) while it is unfinished.
void BuildMainMenuScene(engine::Scene& scene);
// The scene "S_MainMenu" stands for now. Past the tutorial a selected
// tutorial stage (or a level outside the list) is replaced in the profile by
// the player's current level, which the hub then opens over.
std::string MainMenuLevelScene();

}  // namespace scenes
