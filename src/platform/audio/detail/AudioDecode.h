#pragma once
// Decoding of sound files into 16-bit samples; no device needed.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedSound {
  std::vector<std::int16_t> samples;  // interleaved
  int frequency = 0;
  int channels = 0;
};

// WAV (any format SDL reads) or OGG Vorbis, chosen by the file's first
// bytes. On failure returns false with `error` set.
bool DecodeSoundFile(const std::string& path, DecodedSound& out, std::string& error);

// A 16-bit PCM WAV file image of the samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int frequency, int channels);

}  // namespace engine::detail
