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
// Loads data/levels/NAME.json and builds it; a broken file gives a scene with
// only its environment and one error line in the log.
void BuildRaceSceneFromFile(engine::Scene& scene, const std::string& levelName);

}  // namespace scenes
