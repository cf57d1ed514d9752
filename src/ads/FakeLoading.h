#pragma once
// A fake loading bar that shows a medium-rectangle ad while it fills and can
// end in an interstitial. Enabling its object starts the fill (and the
// medium rectangle); once full, the object switches itself off (which hides
// the medium rectangle), asks for an interstitial when ShowInterOnClose is
// set and raises Action.
#include "ads/AdNetworkController_Single.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"

namespace engine {
class Slider;
}

class FakeLoading : public engine::Component {
 public:
  // The bar.
  engine::Ref<engine::Slider> fillSlider;
  // Value the fill ends at (1).
  float targetFillValue = 1;
  // Seconds to fill (5).
  float fillingTime = 5;
  // Run state.
  float initialFillValue = 0;
  float fillSpeed = 0;
  float fillStartTime = 0;
  bool isFilling = false;
  // Where the medium rectangle goes.
  AdPosition RectBannerPosition = AdPosition::Center;
  // Ask for an interstitial when the bar has filled.
  bool ShowInterOnClose = false;
  // Raised when the bar has filled.
  engine::MultiHook<> Action;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetFill(float v);
  float fill_ = 0;
};
