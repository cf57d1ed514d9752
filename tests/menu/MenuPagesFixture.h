#pragma once
// A headless scene with the upgrade and theme pages built under a canvas,
// the race controller and state holder beside them (the train waiting in
// its intro, as under the hub), on the scene-flow fixture's engine. Saved
// settings are written by the test before the scene opens.
#include "race/SceneFlowFixture.h"

#include <string>

#include "menu/S_ControlUpgradePageHandler.h"
#include "menu/S_SpeedUpgradePageHandler.h"
#include "menu/S_ThemeSelectionPageHandler.h"
#include "menu/S_UpgradeItem.h"
#include "menu/S_UpgradePage.h"
#include "menu/S_UpgradeSelectedPageHandler.h"
#include "menu/S_UpgradeUnlockedPageHandler.h"
#include "menu/ThemePage.h"
#include "menu/UpgradePages.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/Playercontroller.h"

namespace menu_test {

using Prefs = S_PreferenceHandler;

class MenuPagesFixture : public race_test::SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Register("Menu", [](engine::Scene& s) {
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
      engine::GameObject* canvas = engine::CreateCanvas(s, "Menu");
      BuildUpgradePages(canvas->transform());
      BuildThemePage(canvas->transform());
    });
    Prefs::set_Upgrade_Status(0, 1);
  }

  void OpenMenu() { Open("Menu"); }

  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  static std::string Entry(int i) { return "UpgradePage/List/Viewport/Content/Item_" + std::to_string(i); }

  S_UpgradePage& list() { return *S_UpgradePage::Instance; }
  S_SpeedUpgradePageHandler& speedPage() { return *S_SpeedUpgradePageHandler::Instance; }
  S_ControlUpgradePageHandler& controlPage() { return *S_ControlUpgradePageHandler::Instance; }
  S_ThemeSelectionPageHandler& themePage() { return *S_ThemeSelectionPageHandler::Instance; }
};

}  // namespace menu_test
