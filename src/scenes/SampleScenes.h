#pragma once
// The reference game of the ad template, in five small scenes reached from
// the developer scene list: "MenuSample", "LevelSelectionSample",
// "UpgradeSample", "InGameSample" and the ad test scene "AdsCheckPage".
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace scenes {

void RegisterSampleScenes(engine::SceneManager& scenes);

}  // namespace scenes
