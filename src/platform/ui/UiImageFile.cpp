// The one place stb_image is compiled.
#include "platform/ui/UiImageFile.h"

#include <atomic>
#include <vector>

#include "platform/core/DataPath.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

bool LoadUiImage(const std::string& path, UiImage& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes) || bytes.empty()) {
    error = "cannot read " + path;
    return false;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "not a picture");
    return false;
  }
  static std::atomic<std::uint64_t> versions{1};
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  out.version = versions++;
  stbi_image_free(pixels);
  return true;
}

}  // namespace engine
