#include "ui_anim/MoveMe.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

using engine::Axes;

void MoveMe::OnEnable() { TweenIn(); }

void MoveMe::TweenIn() {
  CaptureRest();
  std::erase_if(entrances_, [](engine::TweenHandle h) { return !engine::Tweener::IsRunning(h); });
  for (size_t i = 0; i < button.size(); ++i) {
    engine::GameObject* b = button[i].get();
    if (!b) continue;
    engine::TweenDef d;
    d.duration = time;
    d.delay = static_cast<float>(i + 1) * kQueueDelay;
    d.ease = easetype;
    d.loop = Loptype;
    if (tweenTypee == TweenType::movable) {
      const Axes from = axis == MoveAxis::X ? Axes::X(static_cast<float>(x)) : Axes::Y(static_cast<float>(y));
      entrances_.push_back(engine::Tweener::MoveFrom(b, from, d));
    } else {
      entrances_.push_back(engine::Tweener::ScaleFrom(b, Axes::XY(0, 0), d));
    }
  }
}

void MoveMe::OnDisable() {
  // Entrances left running would keep moving the buttons, and the next
  // enabling would take their mid-way pose as where they belong.
  for (engine::TweenHandle h : entrances_) engine::Tweener::Stop(h);
  entrances_.clear();
  for (size_t i = 0; i < button.size() && i < rest_.size(); ++i) {
    if (engine::GameObject* b = button[i].get()) {
      b->transform().SetLocalPosition(rest_[i].position);
      b->transform().SetLocalScale(rest_[i].scale);
    }
  }
  if (tweenTypee == TweenType::movable && axis == MoveAxis::X && !button.empty()) {
    if (engine::GameObject* first = button[0].get()) {
      first->transform().SetLocalPosition({0, static_cast<float>(y), 0});
    }
  }
}

void MoveMe::CaptureRest() {
  // The resting poses are the ones the buttons have before their first entrance.
  for (size_t i = rest_.size(); i < button.size(); ++i) {
    engine::GameObject* b = button[i].get();
    rest_.push_back(b ? Rest{b->transform().localPosition(), b->transform().localScale()} : Rest{});
  }
}
