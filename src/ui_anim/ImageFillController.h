#pragma once
// The launch splash bar: fills over `fillingTime` seconds each time it is
// enabled, then hides itself and asks the ad facade for the app-open ad.
// It survives scene loads, and with it the whole tree it sits in: put it on
// a root object of the launch scene.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Slider;
}

class ImageFillController : public engine::Component {
 public:
  // The bar.
  engine::Ref<engine::Slider> fillSlider;
  // Value the bar ends at (1).
  float targetFillValue = 1;
  // Seconds to fill (2).
  float fillingTime = 2;
  // Run state: the start value, the game time the fill began, filling or not.
  float initialFillValue = 0;
  float fillStartTime = 0;
  bool isFilling = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void SetBar(float v);
  void Finish();
};
