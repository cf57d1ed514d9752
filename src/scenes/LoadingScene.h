#pragma once
// "LoadingScene": the loading page over a full-screen backdrop, with its
// progress bar and percentage.
//
// Object paths: Loading/Panel/Bar/Fill (the fill image), Loading/Panel/Text_Percent.
namespace engine {
class Scene;
}

namespace scenes {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace scenes
