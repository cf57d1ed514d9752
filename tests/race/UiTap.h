#pragma once
// A tap on a UI object as a player makes it: a finger down on its centre in
// one frame and up in the next. `frames(n)` runs n frames of the test's engine.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPath.h"

template <class RunFrames>
void TapUiObject(const std::string& path, RunFrames frames) {
  engine::GameObject* go = engine::FindUiPath(path);
  ASSERT_NE(go, nullptr) << path;
  ASSERT_TRUE(go->activeInHierarchy()) << path << " is hidden";
  const engine::Vec2 at = engine::UiCenterOnScreen(go);
  engine::Input::InjectPointerDown(0, at);
  frames(1);
  engine::Input::InjectPointerUp(0, at);
  frames(1);
}
