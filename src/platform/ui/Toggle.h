#pragma once
// An on/off switch: a click flips it; its check graphic shows while it is on.
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

class GameObject;

class Toggle : public PointerTarget {
 public:
  // Responds to the pointer (true).
  bool interactable = true;
  // The object shown while on (a check mark), or none.
  Ref<GameObject> checkGraphic;
  // The graphic tinted while pressed (the Graphic on this object, taken at Awake).
  Ref<Graphic> targetGraphic;

  // Called with the new state whenever it changes.
  MultiHook<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  bool HandlesPress() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void Awake() override;

 private:
  void Show();
  bool isOn_ = true;
};

}  // namespace engine
