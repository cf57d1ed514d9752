#pragma once
// The back end without a sound device (headless, or no device): nothing is
// heard, but every voice keeps time on the frame clock, so a clip "plays"
// for exactly its length and game logic runs as it would with sound.
#include <vector>

#include "platform/audio/detail/AudioBackend.h"

namespace engine::detail {

class NullAudioBackend final : public AudioBackend {
 public:
  NullAudioBackend();
  const char* name() const override { return "null"; }
  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int /*voice*/, float /*volume*/) override {}
  void SetPaused(bool paused) override { paused_ = paused; }
  void Update(float seconds) override;

 private:
  struct Voice {
    bool open = false;
    bool playing = false;
    bool loop = false;
    double remaining = 0;  // seconds left of a clip that does not loop
  };
  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  std::vector<Voice> voices_;
  bool paused_ = false;
};

}  // namespace engine::detail
