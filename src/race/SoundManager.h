#pragma once
// The persistent sound manager: page and theme music on one source, numbered
// effects on another, with the volumes the profile's switches give them.
// Callers check that Instance exists before they play.
//
// A manager built without its parts completes itself when created: it takes
// the installed sound table (Sounds::Get) and adds the two sources to its own
// object.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "race/Sounds.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
 public:
  // The first sound manager enabled.
  static inline engine::Ref<SoundManager> Instance;

  std::shared_ptr<const Sounds> m_SoundManager;    // the sound table
  engine::Ref<engine::AudioSource> m_BGAudioSource;  // music (plays through the music stream)
  engine::Ref<engine::AudioSource> m_AudioSource;    // effects, one at a time

  void Awake() override;
  // Registers Instance if none is registered and keeps the object across scene changes.
  void OnEnable() override;

  void StopAllSounds();
  void PlayBG(e_PageType page, bool isLoop);
  void PlayThemeBG(int index, bool isLoop);
  void PlaySound(int number);
  // Plays an effect on the persistent sound manager, when there is one.
  static void Play(SoundEffect effect);
  // Volumes 0..1: the profile's MusicStatus and SoundStatus.
  void SetMusicVolume(float v);
  void SetSoundVolume(float v);
};
