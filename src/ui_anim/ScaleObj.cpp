/*
 * The tween is started from Start, so enabling the object again later does not replay it.
 */
#include "ui_anim/ScaleObj.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

void ScaleObj::Start() {
  engine::TweenDef d;
  d.duration = _time;
  d.delay = _delay;
  d.ease = _easetype;
  d.loop = _looptype;
  engine::Tweener::ScaleFrom(&gameObject(), engine::Axes::XY(_xx, _yy), d);
}
