#pragma once
// Scales its object in from (_xx, _yy) once, when it starts.
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

class ScaleObj : public engine::Component {
 public:
  // Scale on x and y the object starts from (1.1, 1.1).
  float _xx = 1.1f;
  float _yy = 1.1f;
  // Seconds of one pass (0.5).
  float _time = 0.5f;
  // Seconds before it starts (0).
  float _delay = 0;
  // Easing (Linear) and loop type (PingPong).
  engine::EaseType _easetype = engine::EaseType::Linear;
  engine::LoopType _looptype = engine::LoopType::PingPong;

  void Start() override;
};
