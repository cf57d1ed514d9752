#pragma once
// The finish of a race scene: the effects played in a row at the player's
// finish entry, and the gift chest shown after a multi-player win.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class S_ChestBoxHandler;
namespace engine {
class ParticleSystem;
}

class FinishPointHandler : public engine::Component {
 public:
  // The live finish point; the first one created wins.
  static inline engine::Ref<FinishPointHandler> Instance;

  // Seconds from the finish entry to the first finish effect.
  static constexpr float kFirstEffectDelay = 0.1f;
  // Seconds between two finish effects.
  static constexpr float kEffectInterval = 0.1f;
  // Seconds from a chest's page-open animation to its idle animation.
  static constexpr float kChestIdleDelay = 1.0f;

  std::vector<engine::Ref<engine::ParticleSystem>> _particles;  // played one after another at the finish entry
  engine::MultiHook<> OnFinishEntry;  // raised by the player's head car at its finish entry
  std::vector<engine::Ref<S_ChestBoxHandler>> mlist_ChestBox;  // one chest display per gift type 0..3

  void Awake() override;
  void Start() override;

  void OnFinishEntryAction();
  engine::Routine PlayParticles(float delay);
  // Shows the chest of gift type `type` (0..3); other types show none.
  void OnGiftOpen(int type);
};
