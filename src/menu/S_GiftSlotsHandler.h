#pragma once
// S_GiftSlotsHandler: owner of the hub's four gift slots. It shows their
// saved state 1.5 s after it starts (once the hub's entrance is done) and
// again whenever an unlock choice or the gift page changed a slot.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class S_GiftSlot;

class S_GiftSlotsHandler : public engine::Component {
 public:
  static constexpr float kFirstRefreshDelay = 1.5f;

  static inline engine::Ref<S_GiftSlotsHandler> Instance;

  std::array<engine::Ref<S_GiftSlot>, 4> m_GiftSlotItems;  // slot index 0-3

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // SetGiftSlot on every slot.
  void SetSlotData();
  // Kept for the page pattern; the slots keep their own timers.
  void Set_ContinueTimer() {}
};
