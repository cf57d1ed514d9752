#include "scenes/HubBuilder.h"

#include "menu/S_Mainmenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SceneNames.h"

using namespace engine;

namespace scenes {

namespace {

// The menu draws over the race HUD (10).
constexpr int kMenuSortingOrder = 20;

// The HUD's parts that wait hidden under the hub: its start button for good
// (the hub's Start replaces it), the top bar until the hub's Start shows it
// again (the hub has its own wallet).
void HideHudUnderHub(Scene& scene, S_Mainmenu& hub) {
  for (GameObject* root : scene.rootObjects()) {
    if (root->name != "HUD") continue;
    if (Transform* start = root->transform().Find("Btn_Start")) start->gameObject().SetActive(false);
    for (const char* part : {"TopBar"}) {
      Transform* t = root->transform().Find(part);
      if (!t || !t->gameObject().activeSelf()) continue;
      t->gameObject().SetActive(false);
      hub.m_RaceUiUnderHub.emplace_back(&t->gameObject());
    }
  }
}

}  // namespace

bool HubOpensOver(const std::string& raceScene) {
  return raceScene != scene_names::kTutorial && S_PreferenceHandler::SelectedMode() == 0;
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
  BuildMoreGamesTile(ctx);
  HideHudUnderHub(scene, *hub);
}

}  // namespace scenes
