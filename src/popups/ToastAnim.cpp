/*
 * Plays the toast as two scale tweens started together, the second one delayed.
 */
#include "popups/ToastAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

using namespace engine;

void ToastAnim::OnEnable() {
  GameObject* go = &gameObject();
  Tweener::StopAll(go);
  go->transform().SetLocalScale({0, 0, 1});
  TweenDef in;
  in.duration = InTime;
  in.ease = EaseType::OutBack;
  in.ignoreTimeScale = true;
  Tweener::ScaleTo(go, Axes::XY(1, 1), in);
  TweenDef out;
  out.duration = OutTime;
  // With the default times the exit starts at 0.3 + 2.0 = 2.3 s.
  out.delay = InTime + StayTime;
  out.ease = EaseType::InBack;
  out.ignoreTimeScale = true;
  Tweener::ScaleTo(go, Axes::XY(0, 0), out);
}
