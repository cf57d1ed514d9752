#pragma once
// A looping pulse of the object's width and height that starts `_delay`
// seconds after each enabling.
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

class LoopScaleTweenAnim : public engine::Component {
 public:
  // Scale the pulse reaches on x and y (1.1, 1.1).
  float _xx = 1.1f;
  float _yy = 1.1f;
  // Seconds of one pass (0.5).
  float _time = 0.5f;
  // Seconds from enabling to the first pulse (0).
  float _delay = 0;
  // Easing (Linear) and loop type (PingPong) of the pulse.
  engine::EaseType _easetype = engine::EaseType::Linear;
  engine::LoopType _looptype = engine::LoopType::PingPong;

  void OnEnable() override;
  // Starts the pulse from full size.
  void StartAnim();
};
