#pragma once
// A headless engine for the scene-flow pieces (loading page, sound manager,
// profile page, tutorial controller): input, UI, tweens and the null audio
// back end installed, saved settings in memory, fixed frame time 0.05 s.
// Scenes are registered by each test.
#include "UiTap.h"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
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
#include "race/LoadingPage.h"

namespace race_test {

class SceneFlowFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;

  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Input::Reset();
    engine::Input::SetScreenSize({1080, 1920});
    engine::Time::SetTimeScale(1);
    LoadingPage::_sSceneToLoad.clear();
    engine::Audio::Init(true);
    engine_ = std::make_unique<engine::Engine>();
    engine::Audio::AttachTo(*engine_);
    engine::Input::Install(*engine_);
    engine::Ui::Install(*engine_);
    engine::Tweener::Install(*engine_);
  }
  void TearDown() override {
    engine::Tweener::Clear();
    engine_.reset();
    engine::Audio::Shutdown();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    LoadingPage::_sSceneToLoad.clear();
    engine::Prefs::Close();
  }

  void Register(const std::string& name, std::function<void(engine::Scene&)> build) {
    engine_->scenes().Register(name, std::move(build));
  }
  // Switches to the scene now and runs its first frame.
  void Open(const std::string& name) {
    engine_->scenes().LoadImmediately(name);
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
  static bool Shown(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    return go && go->activeInHierarchy();
  }
  std::string activeScene() { return engine_->scenes().GetActiveScene().name(); }
  engine::Scene& scene() { return engine_->scenes().GetActiveScene(); }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace race_test
