#pragma once
// The race HUD: start button, counters, shield button, progress bars, pause
// and the hand-over to the result screens.
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"

class UImanager : public engine::Component {
 public:
  static inline engine::Ref<UImanager> Instance;
  // Raised by the player's head car at a coin; handler Updatecoins.
  static inline engine::SingleHook<> Coincollected;

  int COllectedcoins = 0;  // coins collected in this race
  bool BtnClick = false;   // an on-screen button is being pressed

  void Awake() override;
  void Updatecoins();
  void UpdateCoasterCount();
  void UpdateBoosterCount();
  void UpdateShieldCount();
  // The result hand-over after `delay` seconds.
  void Show_LC(float delay, bool win, int gift);
};
