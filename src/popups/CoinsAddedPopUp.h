#pragma once
// Announces a coin reward and offers to double it with a rewarded video. The
// doubling button grows in first (0.4 s), the plain claim button only after
// 2.5 s. A claim pays once: presses during the delayed close pay nothing.
#include "ads/AdTypes.h"
#include "popups/PopUpBase.h"

namespace engine {
class Text;
}

class CoinsAddedPopUp : public PopUpBase {
 public:
  static inline engine::Ref<CoinsAddedPopUp> instance;

  engine::Ref<engine::GameObject> ClaimBtn, Claim2XBtn;
  engine::Ref<engine::Text> Desc, RewardDesc;
  int gotCoins = 0;

  void Awake() override;
  void OnDestroy() override;

  void Open(int Coins, RewardDescType rewardType);
  void ClaimBtnClick();
  void Claim2XBtnClick();
  void _Claim2XBtnClick();
  void Close();

  // The thank-you line for a reward reason; empty optional: keep the line.
  static const char* DescFor(RewardDescType type);
};
