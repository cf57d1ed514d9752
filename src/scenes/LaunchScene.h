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
// "S_MainMenu": the race scene of the selected single-player level, or the
// tutorial while the selected level is 0 or 1.
void BuildMainMenuScene(engine::Scene& scene);
// The scene "S_MainMenu" stands for now.
std::string MainMenuLevelScene();

}  // namespace scenes
