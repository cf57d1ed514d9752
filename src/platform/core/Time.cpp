/*
 * Advances the frame clocks once per frame and the physics clock once per fixed step.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1;
  time_ = fixedTime_ = unscaledTime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::BeginFrame(float realDeltaSeconds) {
  const float real = std::max(0.0f, realDeltaSeconds);
  unscaledDeltaTime_ = real;
  unscaledTime_ += real;
  // Capped before scaling: a 0.5 s frame at scale 2 gives 0.667, while unscaled time takes the
  // full 0.5.
  deltaTime_ = std::min(real, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

void Time::BeginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += fixedDeltaTime_;
}

void Time::EndFixedStep() { inFixedStep_ = false; }

}  // namespace engine
