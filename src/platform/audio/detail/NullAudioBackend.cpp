/*
 * Simulates playback by counting down each voice's remaining seconds in Update. Voice numbers
 * index voices_, where slot 0 is the music stream and stays open, and closed slots are handed out
 * again. Calls on an unknown or closed voice do nothing.
 */
#include "platform/audio/detail/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace engine::detail {

NullAudioBackend::NullAudioBackend() {
  voices_.resize(1);
  voices_[kMusicVoice].open = true;
}

int NullAudioBackend::OpenVoice() {
  for (size_t i = 1; i < voices_.size(); ++i) {
    if (!voices_[i].open) {
      // Assigning a fresh Voice clears whatever the previous user left in the slot.
      voices_[i] = Voice{.open = true};
      return static_cast<int>(i);
    }
  }
  voices_.push_back(Voice{.open = true});
  return static_cast<int>(voices_.size() - 1);
}

void NullAudioBackend::CloseVoice(int voice) {
  if (voice == kMusicVoice) return;
  if (Voice* v = Find(voice)) *v = Voice{};
}

void NullAudioBackend::Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float /*volume*/) {
  Voice* v = Find(voice);
  if (!v) return;
  v->playing = clip && clip->loaded() && clip->length() > 0;
  v->loop = loop;
  v->remaining = v->playing ? clip->length() : 0;
}

void NullAudioBackend::Stop(int voice) {
  if (Voice* v = Find(voice)) v->playing = false;
}

bool NullAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

// A 0.05 second clip with frames of 0.02 goes to 0.03, 0.01 and then below zero, so it ends in the
// third frame. Looping voices are skipped and play until stopped.
void NullAudioBackend::Update(float seconds) {
  if (paused_ || seconds <= 0) return;
  for (Voice& v : voices_) {
    if (!v.playing || v.loop) continue;
    v.remaining -= seconds;
    // A clip whose last sample plays within this frame has ended by its end.
    if (v.remaining <= 1e-6) v.playing = false;
  }
}

NullAudioBackend::Voice* NullAudioBackend::Find(int voice) {
  if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() || !voices_[voice].open) return nullptr;
  return &voices_[voice];
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
  return const_cast<NullAudioBackend*>(this)->Find(voice);
}

}  // namespace engine::detail
