/*
 * Drives a timed bar from the clock rather than by adding up frames: OnEnable notes the start and
 * Update derives the fill from the elapsed share. With the defaults, 1.25 s of 5 s gives 0.25. A
 * fillingTime of zero or less completes on the first Update.
 */
#include "ads/FakeLoading.h"

#include <cmath>

#include "ads/AD_Wrapper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

void FakeLoading::OnEnable() {
  initialFillValue = 0;
  SetFill(0);
  isFilling = true;
  fillSpeed = fillingTime > 0 ? std::fabs(targetFillValue - initialFillValue) / fillingTime : 0;
  fillStartTime = static_cast<float>(engine::Time::time());
  if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowMREC(RectBannerPosition);
}

void FakeLoading::Update() {
  if (!isFilling) return;
  const float elapsed = static_cast<float>(engine::Time::time()) - fillStartTime;
  if (fillingTime > 0 && elapsed < fillingTime) {
    if (fill_ != targetFillValue) {
      SetFill(initialFillValue + engine::Clamp01(elapsed / fillingTime) * (targetFillValue - initialFillValue));
    }
    return;
  }
  SetFill(targetFillValue);
  // Comes before the interstitial, because switching off runs OnDisable, which takes the medium
  // rectangle away first.
  gameObject().SetActive(false);
  if (ShowInterOnClose) {
    if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowInterstitial();
  }
  Action.Invoke();
  isFilling = false;
}

void FakeLoading::OnDisable() {
  if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->HideMREC();
}

void FakeLoading::SetFill(float v) {
  fill_ = v;
  if (engine::Slider* s = fillSlider.get()) s->SetValue(v);
}
