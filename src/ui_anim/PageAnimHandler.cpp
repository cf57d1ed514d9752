/*
 * Awake gathers the handlers once, and the two calls pass a page's opening or closing on to each
 * of them, skipping any whose Ref has become null.
 */
#include "ui_anim/PageAnimHandler.h"

#include "platform/core/GameObject.h"
#include "ui_anim/TweenHandler.h"

void PageAnimHandler::Awake() {
  Tween_Objs.clear();
  for (TweenHandler* t : gameObject().GetComponentsInChildren<TweenHandler>()) Tween_Objs.emplace_back(t);
}

void PageAnimHandler::Call_TweenIn() {
  for (const auto& t : Tween_Objs) {
    if (TweenHandler* h = t.get()) h->Call_Anim();
  }
}

void PageAnimHandler::Call_TweenOut() {
  for (const auto& t : Tween_Objs) {
    if (TweenHandler* h = t.get()) h->Reverse_Anim();
  }
}
