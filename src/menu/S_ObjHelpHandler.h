#pragma once
// A hint pointer on one menu control: lifts the control into the hint layer
// and points a hand at it. Nothing starts a hint in this game; the pointer
// only hides its hand when created.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class S_ObjHelpHandler : public engine::Component {
 public:
  // Seconds before the hand shows: with the gift-slot tour step (HelpState 3) and otherwise.
  static constexpr float kSlotHandDelay = 1.8f;
  static constexpr float kHandDelay = 0.75f;

  engine::Ref<engine::GameObject> tr_MainParent;  // the control's normal parent
  engine::Ref<engine::GameObject> HelpHand;
  engine::Vec3 pos{0, 0, 0};  // the control's local position, remembered at creation

  void Awake() override;
  void ShowHelp();
  void ResetObj();

 private:
  void ShowHand();
};
