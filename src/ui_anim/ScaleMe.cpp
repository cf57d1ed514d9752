#include "ui_anim/ScaleMe.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

void ScaleMe::OnEnable() {
  StopPops();
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::GameObject* b = buttons[i].get();
    if (!b) continue;
    engine::TweenDef d;
    d.duration = time;
    d.delay = (delay + static_cast<float>(i)) * buttonQueDelay;
    d.ease = easetype;
    pops_.push_back(engine::Tweener::ScaleFrom(b, engine::Axes::XY(0, 0), d));
  }
}

void ScaleMe::OnDisable() {
  // A pop left running would shrink the button again after this reset, and a
  // re-enabling would then take the shrunken size as the button's full size.
  StopPops();
  for (const auto& ref : buttons) {
    if (engine::GameObject* b = ref.get()) b->transform().SetLocalScale({1, 1, 1});
  }
}

void ScaleMe::StopPops() {
  for (engine::TweenHandle h : pops_) engine::Tweener::Stop(h);
  pops_.clear();
}
