#pragma once
// Slides its object in from `defaultValue` units away along one axis each
// time the object is enabled.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

class MoveTweenAnim : public engine::Component {
 public:
  // Side the object comes from. Stored as ints in scene data: never renumber.
  enum class eMOVE_MODE : int { Up = 0, Down = 1, Left = 2, Right = 3 };

  // Side the object comes from (Up).
  eMOVE_MODE _moveMode = eMOVE_MODE::Up;
  // Seconds of the slide (0.5).
  float moveTime = 0.5f;
  // Seconds before the slide starts (0).
  float moveDelay = 0;
  // Distance the object comes from: canvas units on a canvas, metres otherwise (1000).
  float defaultValue = 1000;
  // Resting local position; zero: taken from the object the first time it is enabled.
  engine::Vec3 _InitialPosition{0, 0, 0};
  // Easing of the slide (Spring).
  engine::EaseType tweenType = engine::EaseType::Spring;

  void OnEnable() override;

 private:
  bool restCaptured_ = false;
};
