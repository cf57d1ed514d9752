/*
 * Start and later enablings share BeginPulse, which records the resting scale before looping;
 * OnDisable stops the loop and puts the recorded width and height back.
 */
#include "ui_anim/PingPong.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

void PingPong::Start() { BeginPulse(); }

void PingPong::OnEnable() {
  // The first enabling is followed by Start, which begins the pulse.
  if (started()) BeginPulse();
}

void PingPong::OnDisable() {
  if (!engine::Tweener::IsRunning(pulse_)) return;
  engine::Tweener::Stop(pulse_);
  pulse_ = {};
  const engine::Vec3 s = transform().localScale();
  transform().SetLocalScale({rest_.x, rest_.y, s.z});
}

void PingPong::BeginPulse() {
  // A second start during a pulse would record a mid-pulse scale as the resting one.
  if (engine::Tweener::IsRunning(pulse_)) return;
  rest_ = transform().localScale();
  engine::TweenDef d;
  d.duration = time;
  d.ease = effectType;
  d.loop = engine::LoopType::PingPong;
  pulse_ = engine::Tweener::ScaleTo(&gameObject(), engine::Axes::XY(X, Y), d);
}
