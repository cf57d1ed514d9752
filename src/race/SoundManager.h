#pragma once
// The persistent sound manager: page and theme music and numbered effects.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SoundManager : public engine::Component {
 public:
  // The first sound manager enabled.
  static inline engine::Ref<SoundManager> Instance;

  void OnEnable() override {
    if (!Instance) Instance = this;
  }
  void PlaySound(int number);
  void PlayThemeBG(int index, bool isLoop);
  void SetMusicVolume(float v);
  void SetSoundVolume(float v);
};
