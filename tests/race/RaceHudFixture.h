#pragma once
// A headless race scene with the real race controller, the state holder and
// the HUD built by BuildRaceHud, after an empty launch scene (build position
// 0) and before an empty "LoadingScene", so that the buttons have somewhere
// to go; the engine is the scene-flow fixture's. Saved settings are written
// by the test before the race scene is built.
#include "SceneFlowFixture.h"
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPath.h"
#include "race/GameManager.h"
#include "race/LCHandler.h"
#include "race/Playercontroller.h"
#include "race/RaceHud.h"
#include "race/UImanager.h"

namespace race_test {

class RaceHudFixture : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Register("Launch", [](engine::Scene&) {});
    Register("Race", [](engine::Scene& s) {
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
      BuildRaceHud(s);
    });
    Register("LoadingScene", [](engine::Scene&) {});
  }

  // Loads the race scene with the settings written so far and runs its first frame.
  void OpenRace() { Open("Race"); }

  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  UImanager& hud() { return *UImanager::Instance; }
  LCHandler& results() { return *LCHandler::Instance; }
  Playercontroller& race() { return *Playercontroller::currentpathfollower; }
};

}  // namespace race_test
