/*
 * Remembers the parent object at start and plays the press effect on it whenever the button found
 * at or above this object goes down.
 */
#include "ui_anim/ButtonClickEffect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui_anim/PressFeedback.h"

void ButtonClickEffect::Start() {
  engine::Transform* parent = transform().parent();
  target_ = parent ? &parent->gameObject() : nullptr;
  if (auto* button = gameObject().GetComponentInParent<engine::Button>()) {
    button->onPointerDown.Add(this, "OnPointerDown", [this] { OnPointerDown(); });
  }
}

void ButtonClickEffect::OnPointerDown() {
  // The subscription is not removed on disable, so this check keeps a disabled effect still.
  if (isActiveAndEnabled()) ui_anim::PlayPress(target_.get());
}
