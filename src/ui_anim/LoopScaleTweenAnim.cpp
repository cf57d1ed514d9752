#include "ui_anim/LoopScaleTweenAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

void LoopScaleTweenAnim::OnEnable() {
  // An enabling during the start delay replaces the pending start: one pulse.
  CancelInvoke("StartAnim");
  transform().SetLocalScale({1, 1, 1});
  Invoke("StartAnim", _delay, [this] { StartAnim(); });
}

void LoopScaleTweenAnim::StartAnim() {
  engine::Tweener::StopAll(&gameObject());
  transform().SetLocalScale({1, 1, 1});
  engine::TweenDef d;
  d.duration = _time;
  d.ease = _easetype;
  d.loop = _looptype;
  engine::Tweener::ScaleTo(&gameObject(), engine::Axes::XY(_xx, _yy), d);
}
