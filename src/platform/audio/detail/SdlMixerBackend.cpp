/*
 * Plays effects on SDL_mixer channels and music on the mixer's single stream. Voice n is channel n
 * - 1, because voice 0 means music. An effect clip is converted once to the device's format and
 * the result is cached on the clip, while music is wrapped as a WAV image that the mixer decodes
 * as it plays. The mixer reads both from memory it does not own, so playback must be halted before
 * a buffer or its clip is let go.
 */
#include "platform/audio/detail/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/detail/AudioDecode.h"
#include "platform/core/Log.h"

namespace engine::detail {

namespace {

// Counts device openings, so that a clip's converted copy made for an
// earlier device (closed since) is neither used nor freed through the mixer.
std::uint64_t gDeviceGeneration = 0;
bool gDeviceOpen = false;

constexpr int kFirstChannels = 16;

// Owns the mixer's chunk header and the samples it points to. The destructor body runs before pcm
// is destroyed, so channels are halted while their samples still exist. Once the device is closed
// nothing reads them, and only the header is left to free.
struct DeviceCopy {
  Mix_Chunk* chunk = nullptr;
  std::vector<std::uint8_t> pcm;
  std::uint64_t generation = 0;
  ~DeviceCopy() {
    if (!chunk) return;
    // Mix_FreeChunk first halts every channel still reading the samples.
    if (gDeviceOpen && generation == gDeviceGeneration)
      Mix_FreeChunk(chunk);
    else
      SDL_free(chunk);
  }
};

// Rounds to the nearest of the mixer's 0..128 steps: 0.3 gives 38.4 and becomes 38, and values
// above 1 become 128.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    error = std::string("no sound device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
  // The device may have been opened with another rate or channel count than asked for, so the
  // actual values are read back for ChunkFor to convert to.
  Mix_QuerySpec(&b->frequency_, &b->format_, &b->channels_);
  Mix_AllocateChannels(kFirstChannels);
  b->channelTaken_.assign(kFirstChannels, false);
  b->channelClips_.resize(kFirstChannels);
  ++gDeviceGeneration;
  gDeviceOpen = true;
  return b;
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  StopMusic();
  // Must come before the device closes: dropping the last reference to a clip destroys its
  // DeviceCopy, which still goes through Mix_FreeChunk while gDeviceOpen is true.
  channelClips_.clear();
  Mix_CloseAudio();
  gDeviceOpen = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::OpenVoice() {
  auto it = std::find(channelTaken_.begin(), channelTaken_.end(), false);
  // Taken as an index now, because the resize below invalidates the iterator. With all 16 channels
  // taken, the count grows to 32 and the new source gets channel 16, voice 17.
  size_t channel = static_cast<size_t>(it - channelTaken_.begin());
  if (it == channelTaken_.end()) {
    // More sources than channels: grow; playing channels go on.
    size_t count = channelTaken_.size() * 2;
    Mix_AllocateChannels(static_cast<int>(count));
    channelTaken_.resize(count, false);
    channelClips_.resize(count);
  }
  channelTaken_[channel] = true;
  return static_cast<int>(channel) + 1;
}

void SdlMixerBackend::CloseVoice(int voice) {
  if (voice <= kMusicVoice || static_cast<size_t>(voice) > channelTaken_.size()) return;
  Stop(voice);
  channelTaken_[voice - 1] = false;
  channelClips_[voice - 1].reset();
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
  auto* copy = static_cast<DeviceCopy*>(clip.deviceCopy_.get());
  // A copy from an earlier device may have the wrong format, so it is rebuilt and replaced.
  if (copy && copy->generation == gDeviceGeneration) return copy->chunk;

  // Resample and spread the clip to the device's rate, format and channels once.
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format_,
                         static_cast<Uint8>(channels_), frequency_);
  if (!stream) return nullptr;
  auto fresh = std::make_shared<DeviceCopy>();
  const auto& s = clip.samples();
  SDL_AudioStreamPut(stream, s.data(), static_cast<int>(s.size() * sizeof(std::int16_t)));
  // Without the flush the stream may hold back the last samples while it waits for more input to
  // resample.
  SDL_AudioStreamFlush(stream);
  fresh->pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
  int got = SDL_AudioStreamGet(stream, fresh->pcm.data(), static_cast<int>(fresh->pcm.size()));
  SDL_FreeAudioStream(stream);
  if (got <= 0) return nullptr;
  fresh->pcm.resize(static_cast<size_t>(got));
  // The chunk points into pcm without copying, so pcm must not be resized after this.
  fresh->chunk = Mix_QuickLoad_RAW(fresh->pcm.data(), static_cast<Uint32>(fresh->pcm.size()));
  if (!fresh->chunk) return nullptr;
  fresh->generation = gDeviceGeneration;
  clip.deviceCopy_ = fresh;
  return fresh->chunk;
}

void SdlMixerBackend::Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  if (!clip || !clip->loaded()) {
    Stop(voice);
    return;
  }
  if (voice == kMusicVoice) return PlayMusic(std::move(clip), loop, volume);
  if (voice < 1 || static_cast<size_t>(voice) > channelTaken_.size()) return;
  int channel = voice - 1;
  // Halting first means the channel no longer reads the old clip when its reference is replaced
  // below. It also leaves the channel silent if the new clip cannot be prepared.
  Mix_HaltChannel(channel);
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (!chunk) {
    Log::Debug("audio: cannot prepare '", clip->name(), "' for the device: ", SDL_GetError());
    return;
  }
  channelClips_[channel] = std::move(clip);
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Debug("audio: cannot play on channel ", channel, ": ", Mix_GetError());
    return;
  }
  // A sound started during a pause is held at once, so it begins on resume and IsPlaying is true
  // meanwhile.
  if (paused_) Mix_Pause(channel);
}

void SdlMixerBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  // Has to precede the assignment to musicWav_, which would otherwise replace bytes the old stream
  // is reading.
  StopMusic();
  // The music stream reads a WAV image of the clip's samples; it must live
  // as long as the stream does.
  musicWav_ = EncodeWav(clip->samples(), clip->frequency(), clip->channels());
  SDL_RWops* rw = SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size()));
  music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!music_) {
    Log::Debug("audio: cannot stream '", clip->name(), "': ", Mix_GetError());
    musicWav_.clear();
    return;
  }
  musicClip_ = std::move(clip);
  Mix_VolumeMusic(MixVolume(volume));
  // The two calls count differently: music takes the number of plays, so once is 1, while
  // Mix_PlayChannel takes the number of repeats, so once is 0.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    Log::Debug("audio: cannot start the music: ", Mix_GetError());
    return;
  }
  if (paused_) Mix_PauseMusic();
}

// The stream is freed before the WAV bytes it reads. Calling this with no music loaded is
// harmless.
void SdlMixerBackend::StopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicWav_.clear();
  musicClip_.reset();
}

void SdlMixerBackend::Stop(int voice) {
  if (voice == kMusicVoice) return StopMusic();
  // The channel stays reserved and keeps its clip until the next Play or CloseVoice.
  if (voice >= 1 && static_cast<size_t>(voice) <= channelTaken_.size()) Mix_HaltChannel(voice - 1);
}

bool SdlMixerBackend::IsPlaying(int voice) const {
  if (voice == kMusicVoice) return music_ && Mix_PlayingMusic();
  if (voice < 1 || static_cast<size_t>(voice) > channelTaken_.size()) return false;
  return Mix_Playing(voice - 1) != 0;
}

void SdlMixerBackend::SetVolume(int voice, float volume) {
  if (voice == kMusicVoice)
    Mix_VolumeMusic(MixVolume(volume));
  else if (voice >= 1 && static_cast<size_t>(voice) <= channelTaken_.size())
    Mix_Volume(voice - 1, MixVolume(volume));
}

void SdlMixerBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine::detail
