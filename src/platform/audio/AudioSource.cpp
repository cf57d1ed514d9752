/*
 * Turns one source's play and stop requests into calls on the current back end, through either an
 * effect voice or the shared music stream. A source keeps its address in the shared state for as
 * long as it exists. Its effect voice is opened on the first effect play and used only while its
 * generation matches the state's.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/detail/AudioState.h"

namespace engine {

AudioSource::AudioSource() {
  detail::State().sources.push_back(this);
}

AudioSource::~AudioSource() {
  ReleaseVoice();
  std::erase(detail::State().sources, this);
}

int AudioSource::Voice() {
  detail::AudioState& s = detail::State();
  detail::AudioBackend& backend = detail::Backend();
  if (voice_ < 0 || generation_ != s.generation) {
    voice_ = backend.OpenVoice();
    generation_ = s.generation;
  }
  return voice_;
}

// Closes only a voice of the current generation, since a newer back end may have given the same
// number to another source. Resetting voice_ lets OnDestroy and the destructor both call this.
void AudioSource::ReleaseVoice() {
  detail::AudioState& s = detail::State();
  if (s.musicOwner == this) {
    if (s.backend) s.backend->Stop(detail::kMusicVoice);
    s.musicOwner = nullptr;
  }
  if (voice_ >= 0 && generation_ == s.generation && s.backend) s.backend->CloseVoice(voice_);
  voice_ = -1;
}

void AudioSource::Play() {
  // Comes before the clip check, so playing without a clip still silences the old sound.
  Stop();
  if (!clip || !clip->loaded()) return;
  detail::AudioState& s = detail::State();
  detail::AudioBackend& backend = detail::Backend();
  float v = EffectiveVolume();
  if (music) {
    // The stream has one owner; whoever had it loses it now.
    s.musicOwner = this;
    backend.Play(detail::kMusicVoice, clip, loop, v);
  } else {
    backend.Play(Voice(), clip, loop, v);
  }
  appliedVolume_ = v;
}

void AudioSource::Stop() {
  detail::AudioState& s = detail::State();
  if (s.musicOwner == this) {
    detail::Backend().Stop(detail::kMusicVoice);
    s.musicOwner = nullptr;
  }
  if (voice_ >= 0 && generation_ == s.generation) detail::Backend().Stop(voice_);
}

bool AudioSource::isPlaying() const {
  const detail::AudioState& s = detail::State();
  detail::AudioBackend& backend = detail::Backend();
  if (s.musicOwner == this && backend.IsPlaying(detail::kMusicVoice)) return true;
  return voice_ >= 0 && generation_ == s.generation && backend.IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace engine
