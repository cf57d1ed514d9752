#pragma once
// The back end on a real sound device through SDL_mixer: music on the mixer's
// music stream, each effect voice on a mixer channel of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/detail/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine::detail {

class SdlMixerBackend final : public AudioBackend {
 public:
  // Opens the default sound device; nullptr with `error` when none opens.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;

  const char* name() const override { return "sdl_mixer"; }
  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(bool paused) override;
  void Update(float /*seconds*/) override {}

  // The device's format, for tests and the log.
  int deviceFrequency() const { return frequency_; }
  int deviceChannels() const { return channels_; }

 private:
  SdlMixerBackend() = default;
  // The clip converted to the device's format, made once per clip.
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
  void StopMusic();

  int frequency_ = 0;
  int channels_ = 0;
  std::uint16_t format_ = 0;
  bool paused_ = false;
  // Per mixer channel (voice - 1): taken by a source, and the clip it plays,
  // kept alive while the mixer may read it.
  std::vector<bool> channelTaken_;
  std::vector<std::shared_ptr<const AudioClip>> channelClips_;
  _Mix_Music* music_ = nullptr;
  std::vector<std::uint8_t> musicWav_;
  std::shared_ptr<const AudioClip> musicClip_;
};

}  // namespace engine::detail
