#pragma once
// "Initscene": the developer scene list, one button per scene of the build
// list. Reached only with `--scene Initscene`.
//
// Object paths: Scenes/Grid/Viewport/Content/Btn_<scene name>.
namespace engine {
class Scene;
}

namespace scenes {

void BuildInitScene(engine::Scene& scene);

}  // namespace scenes
