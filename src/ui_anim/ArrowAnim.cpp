#include "ui_anim/ArrowAnim.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweener.h"

void ArrowAnim::Start() {
  engine::TweenDef d;
  d.duration = kPassTime;
  // A move-by reads its start when the delay ends, so the pause is the delay.
  d.delay = engine::Random::Range(0.0f, kMaxPause);
  d.ease = engine::EaseType::Linear;
  d.loop = engine::LoopType::PingPong;
  engine::Tweener::MoveBy(&gameObject(), {0, kRise, 0}, d);
}
