#include "scenes/HubBuilder.h"

#include "menu/S_Mainmenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"

using namespace engine;

namespace scenes {

namespace {

// The menu draws over the race HUD (10).
constexpr int kMenuSortingOrder = 20;

// The HUD's parts that wait under the hub until its start.
void HideHudUnderHub(Scene& scene) {
  for (GameObject* root : scene.rootObjects()) {
    if (root->name != "HUD") continue;
    if (Transform* start = root->transform().Find("Btn_Start")) start->gameObject().SetActive(false);
    if (Transform* bar = root->transform().Find("TopBar")) bar->gameObject().SetActive(false);
  }
}

}  // namespace

bool HubOpensOver(const std::string& raceScene) {
  return raceScene != "Interaction" && S_PreferenceHandler::SelectedMode() == 0;
}

void BuildHub(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "Menu", kMenuSortingOrder);
  auto* hub = canvas->AddComponent<S_Mainmenu>();
  HubContext ctx{scene, *hub};
  ctx.canvas = &canvas->transform();
  GameObject* main = CreateUiObject(ctx.canvas, "Hub", Stretch());
  hub->MainPageObj = main;
  ctx.mainPage = &main->transform();
  ctx.pages = &CreateUiObject(ctx.canvas, "Pages", Stretch())->transform();
  ctx.popups = &CreateUiObject(ctx.canvas, "Popups", Stretch())->transform();

  BuildHubMainPage(ctx);
  BuildModePages(ctx);
  BuildThemePage(ctx);
  BuildUpgradePages(ctx);
  BuildRewardPages(ctx);
  BuildSettingsPages(ctx);
  HideHudUnderHub(scene);
}

}  // namespace scenes
