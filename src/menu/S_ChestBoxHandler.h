#pragma once
// Drives one chest picture (gift slots, unlock page, gift page, theme chest,
// race result) by the five named triggers of its animator: "BoxSlotInit",
// "BoxAvail", "BoxPageOpen", "BoxIdle" and "BoxOpen".
//
// Each Play* operation shows or hides the open burst at once and fires its
// trigger after a delay (a scheduled call named after the trigger). Sounds are played
// only when a sound manager exists; the animations run without one.
//
// The chest's motions are procedural (turns and scales, so they read the
// same on a UI picture and on a chest in the level), played by the Animator
// of the chest's own object (one is added at creation when there is none).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class S_ChestBoxHandler : public engine::Component {
 public:
  // Seconds before the slot-init and page-open triggers fire.
  static constexpr float kShortDelay = 0.05f;

  engine::Ref<engine::Animator> m_Animator;         // the chest's animation controller
  engine::Ref<engine::GameObject> ChestBoxOpenEffect;  // burst shown while the chest opens
  engine::Ref<engine::GameObject> ChestTop;         // the lid (moved by the motions only)

  void Awake() override;

  void PlayChestBoxSlotInitAnim();
  void PlayChestBoxAvailAnim(float delayTime);
  void PlayChestBoxPageOpenAnim();
  void PlayChestBoxIdleAnim(float dealy);
  void PlayChestBoxOpenAnim(float delay);

  // ---- the scheduled trigger operations
  void BoxSlotInit();
  void BoxAvail();
  void BoxPageOpen();
  void BoxIdle();
  void BoxOpen();

  // Registers the five chest motions with the animators (once per process).
  static void RegisterMotions();

 private:
  void ShowOpenEffect(bool on);
  void Fire(const char* trigger);
};
