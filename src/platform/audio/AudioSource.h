#pragma once
// A component that plays one clip at a time: an effect on a channel of its
// own, or, with `music` set, the game's one music stream (a music source
// that starts playing takes the stream from the one that had it). A new
// Play cuts off what the source was playing.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // The clip Play starts (none by default; playing none does nothing).
  std::shared_ptr<AudioClip> clip;
  // Start again at the end, for ever (false). Read by Play.
  bool loop = false;
  // Loudness 0..1 (1); a change applies to a playing sound by the next frame.
  float volume = 1.0f;
  // Silent but still playing and keeping time (false).
  bool mute = false;
  // Play when the component becomes enabled on an active object (false).
  bool playOnAwake = false;
  // Play through the music stream instead of an effect channel (false).
  bool music = false;

  // Starts the clip from its beginning. Nothing happens without a loaded clip.
  void Play();
  void Stop();
  // From Play until the clip's end (for ever when looping) or Stop; true
  // while audio is paused too. False for a source whose music stream was
  // taken by another music source.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Audio;
  int Voice();
  void ReleaseVoice();
  float EffectiveVolume() const { return mute ? 0.0f : volume; }

  int voice_ = -1;               // effect voice on the current back end
  unsigned generation_ = 0;      // the back end the voice belongs to
  float appliedVolume_ = -1;     // what the back end was last told
};

}  // namespace engine
