#pragma once
// A named sound held in memory as 16-bit samples: read from a WAV or OGG
// file, or made from samples. A clip that could not be read still exists,
// reports loaded() == false with the reason, and plays as nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
class SdlMixerBackend;
}

class AudioClip {
 public:
  // Reads a WAV or OGG file. A name without '/' ("coin.wav") is looked up
  // in the sound folder (searchFolder()).
  static std::shared_ptr<AudioClip> Load(const std::string& fileOrName);
  // A clip from samples in memory; with 2 channels they are interleaved
  // left, right. An empty list, a rate outside 1000..192000 Hz or a
  // channel count other than 1 or 2 gives a clip that is not loaded.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                int sampleRate, int channels = 1);

  // Folder that bare names are read from; the game's data/audio unless set.
  static const std::string& searchFolder();
  static void SetSearchFolder(std::string folder);

  // The file name without folder and extension, or the name given.
  const std::string& name() const { return name_; }
  bool loaded() const { return loaded_; }
  // Why the clip is not loaded ("" when it is).
  const std::string& error() const { return error_; }
  // Seconds of sound (0 when not loaded).
  float length() const;
  // Samples per second and per channel.
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Interleaved 16-bit samples.
  const std::vector<std::int16_t>& samples() const { return samples_; }

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

 private:
  AudioClip() = default;
  friend class detail::SdlMixerBackend;

  std::string name_;
  bool loaded_ = false;
  std::string error_;
  int frequency_ = 0;
  int channels_ = 0;
  std::vector<std::int16_t> samples_;
  // The sound device's converted copy, made by the device back end on the
  // first play and released with the clip.
  mutable std::shared_ptr<void> deviceCopy_;
};

}  // namespace engine
