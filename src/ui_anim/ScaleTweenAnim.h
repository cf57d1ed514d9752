#pragma once
// Grows its object in from zero width and height each time it is enabled
// (or only the first time in the scene).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

class ScaleTweenAnim : public engine::Component {
 public:
  // Seconds of the entrance (0.5).
  float AnimTime = 0.5f;
  // Seconds before it starts (0).
  float AnimDelay = 0;
  // Local scale the object grows to (1, 1, 1).
  engine::Vec3 DefaultScaleValue{1, 1, 1};
  // Easing (Spring).
  engine::EaseType tweenType = engine::EaseType::Spring;
  // Only the first enabling in the scene animates (false).
  bool IsAnimOncePerSceneActive = false;
  // Entrances played so far (0).
  int Animcount = 0;

  void OnEnable() override;
};
