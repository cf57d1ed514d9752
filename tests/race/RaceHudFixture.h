#pragma once
// A headless race scene with the real race controller, the state holder and
// the HUD built by BuildRaceHud, after an empty launch scene (build position
// 0) and before an empty "LoadingScene", so that the buttons have somewhere
// to go. Fixed frame time 0.05 s; saved settings in memory, written by the
// test before the race scene is built.
#include "UiTap.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiPath.h"
#include "race/GameManager.h"
#include "race/LCHandler.h"
#include "race/LoadingPage.h"
#include "race/Playercontroller.h"
#include "race/RaceHud.h"
#include "race/UImanager.h"

namespace race_test {

class RaceHudFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;

  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Input::Reset();
    engine::Input::SetScreenSize({1080, 1920});
    engine::Time::SetTimeScale(1);
    LoadingPage::_sSceneToLoad.clear();
    engine_ = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine_);
    engine::Ui::Install(*engine_);
    engine::Tweener::Install(*engine_);
    engine_->scenes().Register("Launch", [](engine::Scene&) {});
    engine_->scenes().Register("Race", [](engine::Scene& s) {
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
      BuildRaceHud(s);
    });
    engine_->scenes().Register("LoadingScene", [](engine::Scene&) {});
  }
  void TearDown() override {
    engine::Tweener::Clear();
    engine_.reset();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    engine::Prefs::Close();
  }

  // Loads the race scene with the settings written so far and runs its first frame.
  void OpenRace() {
    engine_->scenes().LoadImmediately("Race");
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

  // A finger down on the object in one frame and up in the next, as a player taps.
  void Tap(const std::string& path) {
    TapUiObject(path, [this](int n) { Frames(n); });
  }

  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  static bool Shown(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    return go && go->activeInHierarchy();
  }

  UImanager& hud() { return *UImanager::Instance; }
  LCHandler& results() { return *LCHandler::Instance; }
  Playercontroller& race() { return *Playercontroller::currentpathfollower; }
  std::string activeScene() { return engine_->scenes().GetActiveScene().name(); }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace race_test
