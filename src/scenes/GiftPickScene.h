#pragma once
// The gift-pick scene "S_InGame": four gift boxes to choose from, then a
// result page that shows the chest won and returns to the menu.
//
// Object paths: GiftPick/Gifts/Btn_Gift_0 .. Btn_Gift_3,
// GiftPick/Result/Panel/Btn_Next.
namespace engine {
class Scene;
}

namespace scenes {

void BuildGiftPickScene(engine::Scene& scene);

}  // namespace scenes
