#pragma once
// A headless engine with input, UI and tweens installed, a live scene with a
// canvas, and a fixed frame time of 0.05 s (so 0.1 s is two frames).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiFactory.h"

namespace ui_anim_test {

class UiAnimFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;

  void SetUp() override {
    engine::Input::Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine_);
    engine::Ui::Install(*engine_);
    engine::Tweener::Install(*engine_);
    engine_->scenes().Register("UiAnim", [this](engine::Scene& s) { canvas_ = engine::CreateCanvas(s, "UI"); });
    engine_->scenes().LoadImmediately("UiAnim");
  }
  void TearDown() override {
    engine::Tweener::Clear();
    engine_.reset();
    engine::Input::Reset();
  }

  engine::Scene& scene() { return engine_->scenes().GetActiveScene(); }
  engine::Transform* canvas() { return &canvas_->transform(); }

  // Objects made inside `build` wake together when it returns, after their
  // fields are set, as a scene builder's objects do.
  engine::GameObject* Build(const std::function<engine::GameObject*()>& build) {
    scene().BeginBuild();
    engine::GameObject* root = build();
    scene().EndBuild(root);
    return root;
  }

  // A UI object at this anchored position (100 x 100, centred anchors).
  static engine::GameObject* UiObject(engine::Transform* parent, const std::string& name, engine::Vec2 pos = {0, 0}) {
    engine::RectDef r;
    r.position = pos;
    return engine::CreateUiObject(parent, name, r);
  }

  static engine::RectTransform& Rect(engine::GameObject* go) {
    return dynamic_cast<engine::RectTransform&>(go->transform());
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  // Whole frames of kDt covering `seconds`.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

  std::unique_ptr<engine::Engine> engine_;
  engine::GameObject* canvas_ = nullptr;
};

}  // namespace ui_anim_test
