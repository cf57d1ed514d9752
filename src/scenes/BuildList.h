#pragma once
// Registers every scene of the game in build order.
namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterBuildList(engine::SceneManager& scenes);

}  // namespace scenes
