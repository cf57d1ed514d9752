#pragma once
// A headless engine with input and UI installed, one scene built by the test,
// and fingers injected in window pixels or on named UI objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPath.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    Input::Reset();
    engine_ = std::make_unique<Engine>();
    Input::Install(*engine_);
    Ui::Install(*engine_);
  }
  void TearDown() override {
    engine_.reset();
    Input::Reset();
  }

  // Builds the scene around a canvas named "UI" and makes it live.
  void Build(const std::function<void(Scene&, Transform& canvas)>& build, Vec2 window = {1080, 1920}) {
    Input::SetScreenSize(window);
    engine_->scenes().Register("UiTest", [build](Scene& s) {
      GameObject* canvas = CreateCanvas(s, "UI");
      build(s, canvas->transform());
    });
    engine_->scenes().LoadImmediately("UiTest");
    Frame();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }

  // Canvas units to the window pixels Input takes.
  static Vec2 Px(Vec2 canvas) { return CanvasToScreen(canvas); }

  // Down in one frame, up in the next.
  void TapPixels(Vec2 px, int finger = 0) {
    Input::InjectPointerDown(finger, px);
    Frame();
    Input::InjectPointerUp(finger, px);
    Frame();
  }
  void TapPath(const std::string& path) {
    GameObject* go = FindUiPath(path);
    ASSERT_NE(go, nullptr) << path;
    TapPixels(UiCenterOnScreen(go));
  }
  // A finger pressed at a, moved to b over `steps` frames, released at b.
  void DragPixels(Vec2 a, Vec2 b, int steps = 6, bool release = true) {
    Input::InjectPointerDown(0, a);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Input::InjectPointerMove(0, a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    if (!release) return;
    Input::InjectPointerUp(0, b);
    Frame();
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::test
