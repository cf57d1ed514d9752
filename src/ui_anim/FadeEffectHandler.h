#pragma once
// Fades its object's image (or text) in or out each time it is enabled.
#include "platform/core/Component.h"

class FadeEffectHandler : public engine::Component {
 public:
  // Stored as ints in scene data: never renumber.
  enum class eFADE_MODE : int { FadeIn = 0, fadeOut = 1 };

  // FadeIn starts from alpha 0, fadeOut from 1 (FadeIn).
  eFADE_MODE _fademode = eFADE_MODE::FadeIn;
  // Alpha the fade ends at, 0..1 (1).
  float fadeAmount = 1;
  // Seconds of the fade (0.5).
  float fadeTime = 0.5f;
  // Seconds before it starts (0).
  float fadeDelay = 0;

  void OnEnable() override;
  // Fades from the mode's start alpha to `amount`, linearly.
  void RequestToFadeFrom(float time, float delay, float amount);
  // Tween update: the alpha, red, green and blue kept.
  void OnUpdateProcess(float alpha);

 private:
  float StartAlpha() const { return _fademode == eFADE_MODE::FadeIn ? 0.0f : 1.0f; }
  float _fd_Amount = 1;
  float _fd_time = 0.5f;
  float _fd_delay = 0;
};
