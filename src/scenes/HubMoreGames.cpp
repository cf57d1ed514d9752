// The more-games tile on the hub page, under the right-hand column: the
// feed's more-games pictures in turn, one per menu visit (OtherGameController).
#include "ads/OtherGameController.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "scenes/HubBuilder.h"

namespace scenes {

using namespace engine;

void BuildMoreGamesTile(HubContext& ctx) {
  GameObject* tile = CreateButton(ctx.mainPage, "MoreGamesTile", Place(Anchor::TopRight, {-130, -880}, {200, 200}),
                                  {.color = UiColors::kWhite, .cornerRadius = 30, .lipHeight = 0});
  auto* image = tile->GetComponent<Image>();
  image->preserveAspect = true;
  CreateText(&tile->transform(), "Label", "MORE GAMES", Place(Anchor::Bottom, {0, -40}, {260, 60}), {.fontSize = 40});
  tile->SetActive(false);
  auto* controller = tile->AddComponent<OtherGameController>();
  controller->OtherGameImage = image;
  tile->GetComponent<Button>()->onClick.Add(controller, "MGBtnClick", [controller] { controller->MGBtnClick(); });
  TagButton(tile, "OtherGameController", "MGBtnClick");
  // Enabled with the hub: each menu visit shows the next picture, or hides the tile.
  tile->SetActive(true);
}

}  // namespace scenes
