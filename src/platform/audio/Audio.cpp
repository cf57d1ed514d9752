/*
 * Owns the choice of sound back end and passes pause, stop and volume changes on to it. All state
 * sits in one shared object, which lists the sources and names the one playing music. Code that
 * needs a back end before Init or after Shutdown gets a null one on demand, so callers needn't
 * check. The frame update first advances the back end, then sends out volumes that changed.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/AudioState.h"
#include "platform/audio/detail/NullAudioBackend.h"
#include "platform/audio/detail/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

namespace detail {

AudioState& State() {
  // Never deleted, so it outlives static objects whose destructors may still reach the audio state
  // at exit.
  static AudioState* state = new AudioState();
  return *state;
}

AudioBackend& Backend() {
  AudioState& s = State();
  if (!s.backend) {
    s.backend = std::make_unique<NullAudioBackend>();
    // A new back end is told the stored pause state, so a pause set earlier survives the switch.
    s.backend->SetPaused(s.paused);
  }
  return *s.backend;
}

}  // namespace detail

bool Audio::Init(bool headless) {
  Shutdown();
  detail::AudioState& s = detail::State();
  if (!headless) {
    std::string error;
    if (auto device = detail::SdlMixerBackend::Open(error)) {
      Log::Debug("audio: sound device open at ", device->deviceFrequency(), " Hz, ", device->deviceChannels(),
                 " channel(s)");
      s.backend = std::move(device);
      s.hasDevice = true;
    } else {
      Log::Info("audio: ", error, "; the game plays on without sound");
    }
  } else {
    Log::Debug("audio: headless, sounds keep time without a device");
  }
  // Reached without a back end both when headless and when the device failed to open.
  if (!s.backend) s.backend = std::make_unique<detail::NullAudioBackend>();
  s.backend->SetPaused(s.paused);
  return s.hasDevice;
}

void Audio::Shutdown() {
  detail::AudioState& s = detail::State();
  if (!s.backend) return;
  // Sources must let go of their voices while the back end that holds them still exists.
  for (AudioSource* src : s.sources) src->ReleaseVoice();
  s.musicOwner = nullptr;
  s.backend.reset();
  s.hasDevice = false;
  ++s.generation;
}

const char* Audio::backendName() { return detail::Backend().name(); }
bool Audio::hasDevice() { return detail::State().hasDevice; }

void Audio::SetPaused(bool paused) {
  detail::State().paused = paused;
  detail::Backend().SetPaused(paused);
}

bool Audio::paused() { return detail::State().paused; }

void Audio::StopAll() {
  for (AudioSource* src : detail::State().sources) src->Stop();
}

void Audio::Update(float unscaledSeconds) {
  detail::AudioBackend& backend = detail::Backend();
  backend.Update(unscaledSeconds);
  detail::AudioState& s = detail::State();
  for (AudioSource* src : s.sources) {
    float v = src->EffectiveVolume();
    // A source that isn't playing is passed over without recording the volume, so the difference
    // is still noticed once it plays.
    if (v == src->appliedVolume_ || !src->isPlaying()) continue;
    // Music plays on one fixed voice rather than the source's own.
    backend.SetVolume(s.musicOwner == src ? detail::kMusicVoice : src->voice_, v);
    src->appliedVolume_ = v;
  }
}

void Audio::AttachTo(Engine& engine) {
  engine.AddPhaseHandler(Phase::LateFrame, "audio", [] { Audio::Update(Time::unscaledDeltaTime()); });
}

}  // namespace engine
