#pragma once
// The gift-pick scene "S_InGame": the player picks one of the gift buttons
// and opens the result page that stores it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class S_GameHandler : public engine::Component {
 public:
  // The live gift pick; the last one created wins.
  static inline engine::Ref<S_GameHandler> Instance;

  // The tutorial step at which the gift pick is the next thing to do, and the one after it.
  static constexpr int kHelpStateGiftPick = 2;
  static constexpr int kHelpStateAfterGiftPick = 3;

  int i_GiftCollected = -1;  // gift type 0..3 picked; -1 until a gift is picked

  void Awake() override;

  // ---- buttons
  void GiftBtnClick(int index);
  void ShowLCClick();
};
