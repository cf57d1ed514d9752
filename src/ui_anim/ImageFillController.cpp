/*
 * Enabling zeroes the slider and stamps the game time; Update then works out the bar's value from
 * the time elapsed since that stamp, until Finish ends the run.
 */
#include "ui_anim/ImageFillController.h"

#include "ads/AD_Wrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

void ImageFillController::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void ImageFillController::OnEnable() {
  initialFillValue = 0;
  SetBar(0);
  isFilling = true;
  fillStartTime = static_cast<float>(engine::Time::time());
}

void ImageFillController::Update() {
  if (!isFilling) return;
  const float elapsed = static_cast<float>(engine::Time::time()) - fillStartTime;
  // A fill time of zero or less fills at once instead of dividing by it.
  if (fillingTime <= 0 || elapsed >= fillingTime) {
    Finish();
    return;
  }
  // With the default 2 s and target 1, an elapsed time of 0.5 s gives t = 0.25 and a bar at 0.25.
  const float t = engine::Clamp01(elapsed / fillingTime);
  SetBar(initialFillValue + t * (targetFillValue - initialFillValue));
}

void ImageFillController::Finish() {
  // Set outright, because the last partial step leaves the bar short of the target.
  SetBar(targetFillValue);
  isFilling = false;
  gameObject().SetActive(false);
  if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowAppOpen();
}

void ImageFillController::SetBar(float v) {
  if (engine::Slider* s = fillSlider.get()) s->SetValue(v);
}
