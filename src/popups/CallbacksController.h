#pragma once
// The coin-credit bridge: the one place where the engagement pop-ups and the
// ad policy's delayed rewards give coins to the player. The reason arguments
// describe why the coins came; they never change the amount.
#include "ads/AdTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class CallbacksController : public engine::Component {
 public:
  static inline engine::Ref<CallbacksController> instance;

  void Awake() override;
  void OnDestroy() override;

  void AddCoins(int coins);
  void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType);
};
