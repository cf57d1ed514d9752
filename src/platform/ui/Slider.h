#pragma once
// A value between minValue and maxValue shown by a fill rectangle and a
// handle, set by code or by pressing and dragging along the slider.
// The fill is stretched by its anchors: with direction LeftToRight its
// anchorMax.x is the normalised value.
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public PointerTarget {
 public:
  // Responds to the pointer (true). Progress bars turn this off.
  bool interactable = true;
  // Value range (0 .. 1).
  float minValue = 0;
  float maxValue = 1;
  // Values snap to integers (false).
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // The fill rectangle, stretched from the start to the value (none).
  RectRef fillRect;
  // The handle, placed at the value (none).
  RectRef handleRect;

  // Called with the new value whenever it changes.
  MultiHook<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnDrag(const PointerEvent& e) override;

  void Awake() override;
  void LateUpdate() override;

 private:
  float Clamped(float v) const;
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine
