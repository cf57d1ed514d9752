#pragma once
// The sample level-complete panel: "Reward:<coins>", doubled by each
// rewarded video (nothing is credited); retry, next and close.
#include "popups/PopUpBase.h"

namespace engine {
class Text;
}

class LevelCompleteSample : public PopUpBase {
 public:
  static inline engine::Ref<LevelCompleteSample> instance;
  engine::Ref<engine::Text> CoinsTxt;
  int LvlCompleteCoins = 1000;
  engine::Ref<engine::GameObject> DoubleRewardBtn;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void DoubleRewardClick();
  void _DoubleRewardClick();
  void RetryClick();
  void NextClick();
  void CloseClick();
};
