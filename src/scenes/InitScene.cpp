/*
 * Fills a scene with a scrolling list that has a button for each scene in the build settings
 * except the one being built. The list object is handed to an Initscene component at the end, once
 * its buttons exist.
 */
#include "scenes/InitScene.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "race/Initscene.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kRowHeight = 150;
constexpr float kButtonHeight = 120;

}  // namespace

void BuildInitScene(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "Scenes");
  CreatePanel(&canvas->transform(), "Background", Stretch(-4, -4, -4, -4),
              {.color = UiColors::kNavy, .cornerRadius = 0, .outlineWidth = 0, .shadow = false, .raycastTarget = false});
  CreateText(&canvas->transform(), "Title", "---- Scenes", Place(Anchor::Top, {0, -60}, {900, 120}), {.fontSize = 80});
  const SceneManager& scenes = Engine::Get().scenes();
  const int count = scenes.sceneCountInBuildSettings();
  CreateScrollView(&canvas->transform(), "Grid", Stretch(60, 60, 60, 220),
                                      {.contentLength = kRowHeight * static_cast<float>(count)});
  // Looked up by path, so it depends on the canvas being named "Scenes" and the scroll view
  // "Grid".
  GameObject* content = scene.Find("Scenes/Grid/Viewport/Content");
  for (int i = 0; i < count; ++i) {
    const std::string name = scenes.NameOf(i);
    // The skipped scene still uses up its index, so its row stays empty: index 2 sits at -150 * 2
    // - 20 = -320 whether or not row 1 was drawn.
    if (name == scene.name()) continue;
    CreateButton(&content->transform(), "Btn_" + name,
                 Place(Anchor::Top, {0, -kRowHeight * static_cast<float>(i) - 20}, {820, kButtonHeight}),
                 {.color = UiColors::kBlue, .label = name, .fontSize = 54});
  }
  canvas->AddComponent<Initscene>()->Gridparent = content;
}

}  // namespace scenes
