#pragma once
// A headless race scene with the race controller, the state holder, the HUD
// and the menu hub with every page over the waiting train, on the
// scene-flow fixture's engine. Saved settings are written by the test before
// the scene opens.
#include "race/SceneFlowFixture.h"

#include <string>

#include "menu/S_ControlUpgradePageHandler.h"
#include "menu/S_SpeedUpgradePageHandler.h"
#include "menu/S_ThemeSelectionPageHandler.h"
#include "menu/S_UpgradeItem.h"
#include "menu/S_UpgradePage.h"
#include "menu/S_UpgradeSelectedPageHandler.h"
#include "menu/S_UpgradeUnlockedPageHandler.h"
#include "menu/S_Mainmenu.h"
#include "menu/UiTag.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/Playercontroller.h"
#include "race/RaceHud.h"
#include "scenes/HubBuilder.h"

namespace menu_test {

using Prefs = S_PreferenceHandler;

class MenuPagesFixture : public race_test::SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Register("Menu", [](engine::Scene& s) {
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
      BuildRaceHud(s);
      scenes::BuildHub(s);
    });
  }

  void OpenMenu() { Open("Menu"); }

  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  // A tap on the visible, interactable button tagged so, as `tap @Class[i].Operation(arg)` makes it.
  void TapTagged(const std::string& className, const std::string& operation, int index = -1,
                 const std::string& argument = "") {
    engine::GameObject* button = UiTag::FindButton(className, operation, index, argument);
    ASSERT_NE(button, nullptr) << className << "[" << index << "]." << operation << "(" << argument << ")";
    const engine::Vec2 at = engine::UiCenterOnScreen(button);
    engine::Input::InjectPointerDown(0, at);
    Frames(1);
    engine::Input::InjectPointerUp(0, at);
    Frames(1);
  }
  static bool TaggedVisible(const std::string& className, const std::string& field, int index = -1) {
    engine::GameObject* go = UiTag::FindField(className, index, field);
    return go && UiTag::Visible(*go);
  }
  static std::string Entry(int i) { return "UpgradePage/Main/List/Viewport/Content/Item_" + std::to_string(i); }

  S_Mainmenu& hub() { return *S_Mainmenu::Instance; }
  S_UpgradePage& list() { return *S_UpgradePage::Instance; }
  S_SpeedUpgradePageHandler& speedPage() { return *S_SpeedUpgradePageHandler::Instance; }
  S_ControlUpgradePageHandler& controlPage() { return *S_ControlUpgradePageHandler::Instance; }
  S_ThemeSelectionPageHandler& themePage() { return *S_ThemeSelectionPageHandler::Instance; }
};

}  // namespace menu_test
