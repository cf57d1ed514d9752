#pragma once
// A ping-pong pulse of the object's width and height. It starts when the
// component first runs and holds while the component is disabled (a claim
// button pulses only while its reward is ready), back at its resting size.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDef.h"

class PingPong : public engine::Component {
 public:
  // Scale the pulse reaches on x and y (1.3, 1.3).
  float X = 1.3f;
  float Y = 1.3f;
  // Seconds of one pass (0.3).
  float time = 0.3f;
  // Easing (Linear).
  engine::EaseType effectType = engine::EaseType::Linear;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BeginPulse();
  engine::TweenHandle pulse_;
  engine::Vec3 rest_{1, 1, 1};
};
