#pragma once
// A small scene that shows the engine running: a car going round a loop and
// a lamp that blinks, with a line of news every second.
namespace engine {
class Scene;
}

namespace scenes {

void BuildDemoScene(engine::Scene& scene);

}  // namespace scenes
