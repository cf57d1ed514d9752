/*
 * Each enabling restarts the growth, unless the once-only flag is set and an entrance has been
 * counted.
 */
#include "ui_anim/ScaleTweenAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

void ScaleTweenAnim::OnEnable() {
  if (IsAnimOncePerSceneActive && Animcount > 0) return;
  engine::Tweener::StopAll(&gameObject());
  // Restores full size first, so an interrupted growth does not become the size to grow to.
  transform().SetLocalScale(DefaultScaleValue);
  engine::TweenDef d;
  d.duration = AnimTime;
  d.delay = AnimDelay;
  d.ease = tweenType;
  engine::Tweener::ScaleFrom(&gameObject(), engine::Axes::XY(0, 0), d);
  ++Animcount;
}
