#pragma once
// Offered on chosen level-complete screens: a rewarded video opens a gift
// box holding one of GiftBoxCoinsList's amounts, announced by the coins
// pop-up (CoinsAddedPopDesign 1) or credited silently. "No thanks" grows in
// after 1.5 s and gives nothing.
#include "popups/PopUpBase.h"

class GiftBoxPopUp : public PopUpBase {
 public:
  static inline engine::Ref<GiftBoxPopUp> instance;

  engine::Ref<engine::GameObject> ContinueBtn, NoThanksBtn;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void ContinueBtnClick();
  void _ContinueBtnClick();
  void NoThanksBtnClick();
  void Close();

  // The draw of the box's amount (uniform over the list's positions); a test may set another.
  static inline int (*draw)(int count) = nullptr;
};
