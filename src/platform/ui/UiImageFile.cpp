// The one place stb_image is compiled.
#include "platform/ui/UiImageFile.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DataPath.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

namespace {
// Shared by both loaders and atomic, so pictures taken on different threads still get different
// versions; the first is 1.
std::atomic<std::uint64_t> versions{1};

// Copies decoded RGBA pixels into the picture as a new version and frees them.
void Take(stbi_uc* pixels, int w, int h, UiImage& out) {
  out.width = w;
  out.height = h;
  // Widening w before multiplying keeps the byte count from overflowing int for large pictures.
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  out.version = versions++;
  stbi_image_free(pixels);
}
}

bool LoadUiImage(const std::string& path, UiImage& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  // An empty file counts as unreadable. Only Take writes to out, so a failure before it leaves out
  // untouched.
  if (!ReadFileBytes(path, bytes) || bytes.empty()) {
    error = "cannot read " + path;
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which Take relies on; channels receives the
  // file's own count.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "not a picture");
    return false;
  }
  Take(pixels, w, h, out);
  return true;
}

bool DecodeUiImage(const std::uint8_t* data, std::size_t size, int maxSide, UiImage& out, std::string& error) {
  // stb_image takes the length as an int, so a larger size is refused before the cast.
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    error = "no picture data";
    return false;
  }
  const int length = static_cast<int>(size);
  int w = 0, h = 0, channels = 0;
  // Reads the dimensions without decoding, so the limit below applies before pixel memory is
  // needed: with maxSide 1024, a 2000 x 10 picture is refused.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    error = std::string("not a picture: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    return false;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over " + std::to_string(maxSide) +
            " x " + std::to_string(maxSide);
    return false;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("not a picture: ") + (stbi_failure_reason() ? stbi_failure_reason() : "does not decode");
    return false;
  }
  Take(pixels, w, h, out);
  return true;
}

}  // namespace engine
