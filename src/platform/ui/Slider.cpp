/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. A drag
 * is turned into a fraction of the track, then into a value through SetNormalizedValue and
 * SetValue, which notifies if the stored value changed. LateUpdate fits the value to the current
 * range and repeats the visuals, so fields changed directly take effect by then.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/detail/UiWalker.h"

namespace engine {

void Slider::Awake() { UpdateVisuals(); }

float Slider::Clamped(float v) const {
  // The range may run backwards, with minValue above maxValue, while the clamp needs its bounds in
  // order.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A backwards one works: from 10 to 0, the value 2.5 gives
  // -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float old = value_;
  SetValueWithoutNotify(v);
  // Compares the stored value, so a request that clamps or rounds back to the old one stays
  // silent.
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::OnDrag(const PointerEvent& e) {
  // The track is the fill's parent (the fill area), else the slider itself.
  const RectTransform* track = fillRect ? RectTransform::Of(fillRect->parent()) : nullptr;
  if (!track) track = RectTransform::Of(&transform());
  Mat4 m;
  Vec2 local;
  if (!track || !detail::CanvasMatrix(track->gameObject(), m) || !detail::ToLocal(m, e.canvasPosition, local)) return;
  const Rect r = track->rect();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  // On a track from -100 with width 200, local x 50 gives 0.75, which a right-to-left slider reads
  // as 0.25. A track without size gives 0 here.
  const float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                             : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  SetNormalizedValue(reversed ? 1 - Clamp01(t) : Clamp01(t));
}

void Slider::LateUpdate() {
  // The range may have changed since the value was set.
  const float v = Clamped(value_);
  // Written directly, so a change of range does not invoke onValueChanged.
  if (v != value_) value_ = v;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo(0, 0), hi(1, 1);
    // Binds the one anchor edge that moves. At 0.25, left to right sets hi.x to 0.25 and right to
    // left sets lo.x to 0.75; both fill a quarter.
    float& start = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
    start = reversed ? 1 - n : n;
    // This runs every LateUpdate, so unchanged anchors skip the layout work.
    if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1 - n : n;
    // Both anchors meet at the value along the slider's axis and span the parent across it, so the
    // handle's length there comes from its size delta alone.
    const Vec2 lo = horizontal ? Vec2(at, 0) : Vec2(0, at);
    const Vec2 hi = horizontal ? Vec2(at, 1) : Vec2(1, at);
    if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->SetAnchors(lo, hi);
  }
}

}  // namespace engine
