/*
 * Plays a press effect on this object when the nearest button at or above it is pressed; without
 * such a button, Start subscribes nothing.
 */
#include "ui_anim/UIButtonClickAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui_anim/PressFeedback.h"

void UIButtonClickAnimation::Start() {
  if (auto* button = gameObject().GetComponentInParent<engine::Button>()) {
    button->onPointerDown.Add(this, "OnPointerDown", [this] { OnPointerDown(); });
  }
}

void UIButtonClickAnimation::OnPointerDown() {
  if (isActiveAndEnabled()) ui_anim::PlayPress(&gameObject());
}
