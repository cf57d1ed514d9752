#pragma once
// A pressable element. Its target graphic shows the normal, pressed and
// disabled tints, and the whole button shrinks a little while pressed.
// Handlers are registered with an owner and a name, and die with the owner:
//   button->onClick.Add(this, "StartClick", [this] { StartClick(); });
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

class Button : public PointerTarget {
 public:
  // Responds to the pointer (true); when false it shows the disabled tint.
  bool interactable = true;
  // The graphic that shows the tints (the Graphic on this object, taken at Awake).
  Ref<Graphic> targetGraphic;
  // Tints multiplied into the target graphic's colour.
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 pressedColor{0.82f, 0.82f, 0.82f, 1};
  Vec4 disabledColor{0.62f, 0.62f, 0.66f, 0.85f};
  // Uniform scale while pressed (0.93); 1 turns the feedback off.
  float pressedScale = 0.93f;

  // A press and release on the button.
  MultiHook<> onClick;
  // The finger went down on the button / came up (or left for a drag).
  MultiHook<> onPointerDown;
  MultiHook<> onPointerUp;

  // Runs the click handlers as a tap would (if interactable).
  void Click();
  bool pressed() const { return pressed_ && inside_; }

  bool HandlesPress() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPressInside(bool inside) override { inside_ = inside; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyLook(float blend);
  bool pressed_ = false;
  bool inside_ = true;
  float scale_ = 1.0f;
};

}  // namespace engine
