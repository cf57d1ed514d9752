#pragma once
// Textures of CPU images (UI pictures, material pictures). An image is known
// by its address plus a signature (size, version, a few sampled pixels), so a
// new image that happens to reuse a freed one's address is uploaded afresh.
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/UiDrawList.h"

namespace engine::detail {

class GlTextureCache {
 public:
  ~GlTextureCache();
  // Texture of the image (uploaded when new or changed); a white texel for nullptr.
  GLuint Get(const UiImage* image, std::int64_t frame);
  // Frees textures not used for a while.
  void Collect(std::int64_t frame);
  GLuint white();

 private:
  struct Entry {
    GLuint texture = 0;
    std::uint64_t signature = 0;
    std::int64_t lastUsed = 0;
  };
  static std::uint64_t Signature(const UiImage& image);
  std::unordered_map<const UiImage*, Entry> entries_;
  GLuint white_ = 0;
};

}  // namespace engine::detail
