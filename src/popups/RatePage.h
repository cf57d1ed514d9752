#pragma once
// The five-star rating pop-up. Four or five stars offer the rate button
// (store page), one to three the thank-you button; either sets "IsRated" to
// "true" for good and raises RateSuccessCallBack. A star tap lights the stars
// below it and leaves the others as they are.
#include <array>

#include "platform/core/Hook.h"
#include "popups/PopUpBase.h"

class RatePage : public PopUpBase {
 public:
  static inline engine::Ref<RatePage> instance;
  static inline engine::MultiHook<> RateSuccessCallBack;

  std::array<engine::Ref<engine::GameObject>, 5> FillStars;
  engine::Ref<engine::GameObject> RateBtn, ThankYouBtn;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void StarClick(int StarCount);
  void RateClick();
  void ThankYouClick();
};
