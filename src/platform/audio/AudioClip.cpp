/*
 * Creates clips from sound files or from samples in memory. Both ways return a clip object even on
 * failure: it then stays unloaded, carries an error text and has length 0, so callers test its
 * state rather than the pointer. Samples are stored as one sequence counting all channels.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/detail/AudioDecode.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

std::string& SearchFolder() {
  // Built on first use, which makes it ready even for calls during static initialisation.
  static std::string folder = std::string(COASTER_DATA_SOURCE) + "/audio";
  return folder;
}

// "sfx/horn.ogg" gives "horn". A leading dot isn't an extension, so ".ogg" stays whole.
std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

const std::string& AudioClip::searchFolder() { return SearchFolder(); }
void AudioClip::SetSearchFolder(std::string folder) { SearchFolder() = std::move(folder); }

AudioClip::~AudioClip() = default;

float AudioClip::length() const {
  if (!loaded_ || frequency_ <= 0 || channels_ <= 0) return 0;
  // 88200 samples in 2 channels at 44100 Hz last 1 second. Dividing as double avoids integer
  // truncation.
  return static_cast<float>(static_cast<double>(samples_.size()) / channels_ / frequency_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& fileOrName) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = BaseName(fileOrName);
  // A bare name is looked up in the search folder; one slash anywhere makes it a path used as
  // given.
  std::string path = fileOrName.find('/') == std::string::npos ? SearchFolder() + "/" + fileOrName : fileOrName;
  detail::DecodedSound sound;
  if (!detail::DecodeSoundFile(path, sound, clip->error_)) {
    Log::Warn("audio: ", clip->error_);
    return clip;
  }
  clip->samples_ = std::move(sound.samples);
  clip->frequency_ = sound.frequency;
  clip->channels_ = sound.channels;
  clip->loaded_ = true;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int sampleRate, int channels) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  // The sample count must divide evenly among the channels: 5 samples in stereo would leave half a
  // frame, and are refused.
  if (samples.empty() || sampleRate < 1000 || sampleRate > 192000 || channels < 1 || channels > 2 ||
      samples.size() % static_cast<size_t>(channels) != 0) {
    clip->error_ = "clip '" + clip->name_ + "': no samples, or a rate or channel count out of range";
    return clip;
  }
  clip->samples_ = std::move(samples);
  clip->frequency_ = sampleRate;
  clip->channels_ = channels;
  clip->loaded_ = true;
  return clip;
}

}  // namespace engine
