/*
 * Displaces a HUD control along a fading sine wave and puts it back. Shake stores the rest place
 * and starts a countdown, Update turns the time left into an offset, and Place applies it relative
 * to that rest place.
 */
#include "race/ControlShake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPath.h"

void ControlShake::Shake() {
  auto* rect = engine::RectTransform::Of(&transform());
  if (!rect) return;
  // During a running shake the control is displaced, so its position must not be taken as the rest
  // place; repeated presses would make it drift.
  if (!shaking()) rest_ = rect->anchoredPosition();
  left_ = kSeconds;
  ++shakes_;
}

bool ControlShake::TappedOnThis() const {
  const engine::Vec2 screen = engine::Input::screenSize();
  const float radius = tapRadius * engine::CanvasScaleFactor(screen);
  const engine::Vec2 centre = engine::UiCenterOnScreen(&gameObject());
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    if (t.phase == engine::TouchPhase::Began && glm::distance(t.position, centre) <= radius) return true;
  }
  return false;
}

void ControlShake::Update() {
  if (shakeOnTapWhen && TappedOnThis() && shakeOnTapWhen()) Shake();
  if (!shaking()) return;
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0) {
    left_ = 0;
    Place(0);
    return;
  }
  // Example: with 0.375 s left of 0.4, done is 0.0625, the sine is at its peak of 1 and the offset
  // is 24 * 0.9375 = 22.5 units.
  const float done = 1 - left_ / kSeconds;
  Place(std::sin(done * kSwings * 2 * engine::kPi) * kAmplitude * (1 - done));
}

void ControlShake::OnDisable() {
  if (!shaking()) return;
  left_ = 0;
  Place(0);
}

void ControlShake::Place(float offset) {
  if (auto* rect = engine::RectTransform::Of(&transform())) rect->SetAnchoredPosition(rest_ + engine::Vec2(offset, 0));
}
