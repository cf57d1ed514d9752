#pragma once
// S_GiftSlot: one of the hub's four gift slots. It shows what the profile
// holds for the slot (GiftSlotState): nothing, a chest that has arrived and
// waits to be unlocked (tap to unlock), a chest whose timer counts down
// ("HH:MM:SS", then "Collect Now!"), or a chest opened with gems. Its open
// button takes a ready chest to the gift page. The timer counts by the time
// keeper's clock (S_DateHandler) from the unlock start saved in the profile,
// so it resumes across restarts and never trusts the device clock.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class S_ChestBoxHandler;

class S_GiftSlot : public engine::Component {
 public:
  static constexpr const char* kCollectNow = "Collect Now!";
  static constexpr float kFlyInFromSide = 440;  // canvas units left of the slot

  int i_SlotIndex = 0;           // 0-3
  int i_GiftSlotStatus = 0;      // copies of the saved values (0 empty ... 3 ready)
  int i_GiftSlotType = -1;
  int i_GiftSlotAnimStatus = 0;
  double TimeRemaining = 0;      // seconds until the chest can be opened

  engine::Ref<engine::Button> GiftBtn;               // opens a ready chest
  engine::Ref<engine::GameObject> m_TapToUnlock;     // the tap-to-unlock sign (a button)
  engine::Ref<engine::Text> t_GiftSlotTimer;         // countdown / "Collect Now!"
  engine::Ref<engine::Text> t_GiftSlotTxt;           // the empty-slot text
  engine::Ref<engine::Text> t_GiftName;              // the chest's name
  std::array<engine::Ref<engine::GameObject>, 4> ChestBoxes;  // one chest object per type
  engine::Ref<engine::GameObject> m_chestBoxParent;  // the object that flies in
  engine::Ref<engine::GameObject> ChestBoxTweenTransform;  // its anchor (fly-in start)
  engine::Ref<S_ChestBoxHandler> m_ChestBoxHandler;  // driver of the chest shown

  void Update() override;

  // Shows the saved state (a damaged one is emptied first).
  void SetGiftSlot();
  void Set_ContinueTimer();
  void ShowTime();
  void EnableTapToUnlock();
  // Empties the slot in the profile and shows it empty.
  void ResetSlot();

  // ---- buttons -----------------------------------------------------------
  void TapToUnlockClick();
  void GiftBtnClick();

  // The chest names shown under a slot, by type.
  static const char* GiftName(int type);

 private:
  void HideAll();
  void FlyIn(float fromX);
  bool counting_ = false;  // the per-frame countdown runs
};
