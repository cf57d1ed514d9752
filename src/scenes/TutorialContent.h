#pragma once
// The tutorial's on-screen layer for the "Interaction" level: the tutorial
// controller (HelpHandler) with its hint overlays, the shield button of the
// shield lesson and the chest display of the finish. Build it after the
// level content (it takes the stage roots "Obj1" and "Obj2") and after the
// HUD (the shield button passes presses to the HUD's shield handler).
//
// Object paths (for `tap PATH`, `until active PATH`):
//   Tutorial/StartHint  Tutorial/DragHint  Tutorial/AddCoasterHint
//   Tutorial/BoosterHint  Tutorial/ShieldHint  Tutorial/MagnetHint
//   Tutorial/ObstacleHint, Tutorial/ObstacleHint/Panel/Btn_Ok (closes it)
//   Tutorial/AddCoasterHint/Panel/Btn_Ok (closes the extra-car hint)
//   Tutorial/Btn_Shield (shown with the shield hint)
//   Tutorial/ChestBox
namespace engine {
class Scene;
}

namespace scenes {

inline constexpr int kTutorialSortingOrder = 20;

void BuildTutorialContent(engine::Scene& scene);

}  // namespace scenes
