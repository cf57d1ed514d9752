#include "ui_anim/MoveTweenAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"

using engine::Axes;

void MoveTweenAnim::OnEnable() {
  engine::Transform& t = transform();
  // Taken once: re-enabling mid-slide must not adopt the mid-slide point as
  // the resting place, even for an object that rests at local zero.
  if (!restCaptured_ && _InitialPosition == engine::Vec3(0, 0, 0)) _InitialPosition = t.localPosition();
  restCaptured_ = true;
  engine::Tweener::StopAll(&gameObject());
  t.SetLocalPosition(_InitialPosition);

  // UI elements slide in their parent's canvas units, other objects in world
  // space; the start is measured in the space the slide runs in, so the
  // distance is `defaultValue` wherever the element sits on screen.
  const bool ui = engine::RectTransform::Of(&t) != nullptr;
  engine::TweenDef d;
  d.duration = moveTime;
  d.delay = moveDelay;
  d.ease = tweenType;
  d.space = ui ? engine::Space::Self : engine::Space::World;
  const engine::Vec3 p = ui ? t.localPosition() : t.position();
  Axes from;
  switch (_moveMode) {
    case eMOVE_MODE::Up: from = Axes::Y(p.y + defaultValue); break;
    case eMOVE_MODE::Down: from = Axes::Y(p.y - defaultValue); break;
    case eMOVE_MODE::Left: from = Axes::X(p.x - defaultValue); break;
    case eMOVE_MODE::Right: from = Axes::X(p.x + defaultValue); break;
  }
  engine::Tweener::MoveFrom(&gameObject(), from, d);
}
