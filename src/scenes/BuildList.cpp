#include "scenes/BuildList.h"

#include "platform/core/SceneManager.h"
#include "scenes/DemoScene.h"

namespace scenes {

void RegisterBuildList(engine::SceneManager& scenes) {
  scenes.Register("Demo", BuildDemoScene);
}

}  // namespace scenes
