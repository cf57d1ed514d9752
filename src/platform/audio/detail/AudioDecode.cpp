/*
 * Turns the bytes of a sound file into interleaved 16-bit samples, and writes such samples back
 * out as a WAV image. Decoding reads the whole file into memory, picks the OGG or WAV decoder from
 * the first four bytes, and accepts one or two channels at the file's own rate. Both decoders copy
 * their result into the caller's struct and free the library's buffer on each path that received
 * one.
 */
#include "platform/audio/detail/AudioDecode.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Declarations of the decoder compiled in StbVorbis.cpp.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/core/DataPath.h"

namespace engine::detail {

namespace {

bool ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (!ReadFileBytes(path, bytes)) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool DecodeWav(const std::vector<std::uint8_t>& bytes, DecodedSound& out, std::string& error) {
  SDL_AudioSpec wavFormat{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands rw to SDL, which closes it on success and on failure alike.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &buf, &len)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return false;
  }
  if (wavFormat.channels < 1 || wavFormat.channels > 2) {
    SDL_FreeWAV(buf);
    error = "WAV files with " + std::to_string(wavFormat.channels) + " channels are not supported";
    return false;
  }
  // Convert whatever sample format the file holds to 16-bit, same rate and channels.
  SDL_AudioCVT cvt;
  int rc = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, wavFormat.channels, wavFormat.freq);
  if (rc < 0) {
    SDL_FreeWAV(buf);
    error = std::string("unsupported WAV sample format: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must have room for the largest intermediate size. For
  // 8-bit input len_mult is at least 2, so 1000 bytes need 2000 or more.
  std::vector<std::uint8_t> work(static_cast<size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (rc == 1 && SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot convert the WAV samples: ") + SDL_GetError();
    return false;
  }
  // rc is 0 when the file is already 16-bit in native byte order. No conversion runs then, len_cvt
  // is not filled in, and the input length stands.
  size_t outBytes = rc == 1 ? static_cast<size_t>(cvt.len_cvt) : len;
  out.samples.resize(outBytes / sizeof(std::int16_t));
  std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(std::int16_t));
  out.frequency = wavFormat.freq;
  out.channels = wavFormat.channels;
  return true;
}

bool DecodeOgg(const std::vector<std::uint8_t>& bytes, DecodedSound& out, std::string& error) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &data);
  if (frames < 0 || !data) {
    error = "not a readable OGG Vorbis file";
    return false;
  }
  if (channels < 1 || channels > 2) {
    std::free(data);
    error = "OGG files with " + std::to_string(channels) + " channels are not supported";
    return false;
  }
  // The decoder counts frames per channel: 1000 stereo frames are 2000 values.
  out.samples.assign(data, data + static_cast<size_t>(frames) * channels);
  std::free(data);
  out.frequency = rate;
  out.channels = channels;
  return true;
}

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The parameter type accepts just four-character literals; their closing zero is not written.
void PutTag(std::vector<std::uint8_t>& b, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

bool DecodeSoundFile(const std::string& path, DecodedSound& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(path, bytes, error)) return false;
  bool ok;
  // The size test keeps memcmp inside the buffer for files shorter than four bytes, which go to
  // the WAV decoder and fail there.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    ok = DecodeOgg(bytes, out, error);
  else
    ok = DecodeWav(bytes, out, error);
  if (ok && out.samples.empty()) {
    error = "the file holds no sound";
    ok = false;
  }
  if (!ok) error = path + ": " + error;
  return ok;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int frequency, int channels) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // This size leaves out the tag and the size field itself. Four samples make 8 data bytes, so 44
  // is written here and the whole image is 52 bytes.
  PutU32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, static_cast<std::uint16_t>(channels));
  PutU32(b, static_cast<std::uint32_t>(frequency));
  // Bytes per second: 44100 Hz in stereo gives 176400, with 4 bytes per frame in the next field.
  PutU32(b, static_cast<std::uint32_t>(frequency * channels * 2));
  PutU16(b, static_cast<std::uint16_t>(channels * 2));
  PutU16(b, 16);
  PutTag(b, "data");
  PutU32(b, dataBytes);
  for (std::int16_t s : samples) PutU16(b, static_cast<std::uint16_t>(s));
  return b;
}

}  // namespace engine::detail
