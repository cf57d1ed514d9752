/*
 * Starts both tweens in one call and keeps no state: the return waits out the squeeze through its
 * delay, so it runs from 0.1 s to 0.35 s after the press.
 */
#include "ui_anim/PressFeedback.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

namespace ui_anim {

void PlayPress(engine::GameObject* target) {
  if (!target) return;
  engine::TweenDef squeeze;
  squeeze.duration = kSqueezeTime;
  squeeze.ease = engine::EaseType::Linear;
  engine::Tweener::ScaleTo(target, engine::Axes::All(engine::Vec3(kSqueezeScale)), squeeze);
  engine::TweenDef back;
  back.duration = kReturnTime;
  back.delay = kSqueezeTime;
  back.ease = engine::EaseType::OutBounce;
  engine::Tweener::ScaleTo(target, engine::Axes::All({1, 1, 1}), back);
}

}  // namespace ui_anim
