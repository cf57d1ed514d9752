#pragma once
// What the audio front end asks of a back end. A voice plays one clip at a
// time; voice kMusicVoice is the one music stream, the others are effect
// channels, one per AudioSource. Main thread only.
#include <memory>

namespace engine {
class AudioClip;
}

namespace engine::detail {

constexpr int kMusicVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "sdl_mixer" or "null".
  virtual const char* name() const = 0;

  // An effect voice of its own for one source (never kMusicVoice).
  virtual int OpenVoice() = 0;
  // Stops the voice and gives it back.
  virtual void CloseVoice(int voice) = 0;

  // Starts the clip from its beginning, cutting off what the voice played.
  virtual void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  // True from Play until the clip ends (never, when looping) or Stop;
  // still true while paused.
  virtual bool IsPlaying(int voice) const = 0;
  // 0..1, at once, also while playing.
  virtual void SetVolume(int voice, float volume) = 0;

  // Holds every voice where it is, or lets them go on.
  virtual void SetPaused(bool paused) = 0;
  // Once a frame, with the frame's unscaled seconds.
  virtual void Update(float seconds) = 0;
};

}  // namespace engine::detail
