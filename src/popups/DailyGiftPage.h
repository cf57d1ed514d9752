#pragma once
// The daily coin bonus (AdManager's DailyBonus), at most once per 24 hours:
// the day restarts when the pop-up is shown, claimed or not. Claimable single
// or doubled by a rewarded video; the page closes 1.5 s after a claim, and a
// claim pays once.
#include "popups/PopUpBase.h"

namespace engine {
class Text;
}

class DailyGiftPage : public PopUpBase {
 public:
  static inline engine::Ref<DailyGiftPage> Instance;

  engine::Ref<engine::GameObject> ClaimDouble, Claim, CloseBtn, CoinEffect;
  engine::Ref<engine::Text> RewardValueTxt;
  int CoinsCount = 0;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void ClaimBtnClick();
  void ClaimVideoBtnClick();
  void _ClaimVideoBtnClick();
  void Close();
};
