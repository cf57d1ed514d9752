#pragma once
// Turns a level file into a race scene: the environment and its look, the
// track (point containers, spline, track mesh), the race state holder, the
// race controller with the level's scene values, the camera, and the level's
// triggers and scenery.
#include <string>

namespace engine {
class Scene;
}

namespace scenes {

struct LevelFile;

void BuildRaceScene(engine::Scene& scene, const LevelFile& level);
// Loads data/levels/NAME.json, checks it as the level checker does and builds
// it. A file that fails gives a scene with only its environment, one error
// line in the log, and the error waiting in TakeLevelError.
void BuildRaceSceneFromFile(engine::Scene& scene, const std::string& levelName);
// The last level that could not be played ("level NAME cannot be played:
// FILE: field: problem"), once; "" when none. The app ends the run with it.
std::string TakeLevelError();

}  // namespace scenes
