/*
 * Restarts an alpha fade each time the component is enabled, with a value tween that feeds
 * OnUpdateProcess.
 */
#include "ui_anim/FadeEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Graphic.h"
#include "ui_anim/TweenBind.h"

void FadeEffectHandler::OnEnable() {
  // Ends a fade left over from an earlier enable, which would otherwise go on writing alpha
  // against the new one.
  engine::Tweener::StopAll(&gameObject());
  // Set at once so that the old alpha does not show while the tween waits out its delay.
  OnUpdateProcess(StartAlpha());
  RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::RequestToFadeFrom(float time, float delay, float amount) {
  _fd_time = time;
  _fd_delay = delay;
  _fd_Amount = amount;
  engine::TweenDef d;
  d.duration = _fd_time;
  d.delay = _fd_delay;
  d.ease = engine::EaseType::Linear;
  engine::Tweener::ValueTo(&gameObject(), StartAlpha(), _fd_Amount, d,
                           ui_anim::Bind(this, "OnUpdateProcess", &FadeEffectHandler::OnUpdateProcess));
}

void FadeEffectHandler::OnUpdateProcess(float alpha) {
  if (auto* g = gameObject().GetComponent<engine::Graphic>()) g->SetAlpha(alpha);
}
