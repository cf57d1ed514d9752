/*
 * Keeps one OpenGL texture per UI image, uploads pixels again only when a digest of the image
 * changes, and frees textures that go unused. Get and Collect must be given the same frame
 * counter, because lastUsed both skips repeated checks within a frame and decides when an entry is
 * old enough to go.
 */
#include "platform/render/detail/GlTextureCache.h"

namespace engine::detail {

// An entry last used in frame 100 survives Collect in frame 220 and is freed in frame 221.
static constexpr std::int64_t kKeepFrames = 120;

GlTextureCache::~GlTextureCache() {
  for (auto& [img, e] : entries_) glDeleteTextures(1, &e.texture);
  if (white_) glDeleteTextures(1, &white_);
}

static void SetSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint GlTextureCache::white() {
  if (!white_) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    SetSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  }
  return white_;
}

std::uint64_t GlTextureCache::Signature(const UiImage& img) {
  // FNV-1a over the size, version and 32 pixels spread through the image.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint64_t>(img.width));
  mix(static_cast<std::uint64_t>(img.height));
  mix(img.version);
  const size_t pixels = img.rgba.size() / 4;
  for (size_t i = 0; pixels > 0 && i < 32; ++i) {
    // The large multiplier scatters the samples: with 10000 pixels, i = 1 gives pixel 5761 and i =
    // 2 gives 1522 where size_t has 64 bits.
    const size_t p = (i * 2654435761u) % pixels;
    mix(static_cast<std::uint64_t>(img.rgba[p * 4]) | (static_cast<std::uint64_t>(img.rgba[p * 4 + 3]) << 8));
  }
  return h;
}

GLuint GlTextureCache::Get(const UiImage* image, std::int64_t frame) {
  // Too few bytes for the stated size would make the upload read past the buffer. The cast widens
  // the product before it can overflow an int.
  if (!image || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4) {
    return white();
  }
  Entry& e = entries_[image];
  // Checked once a frame: an atlas used by many commands is looked at once.
  if (e.texture && e.lastUsed == frame) return e.texture;
  const std::uint64_t sig = Signature(*image);
  if (!e.texture || e.signature != sig) {
    // A changed image keeps its texture name, and glTexImage2D replaces the storage even at a new
    // size. The texture is bound only on this path, so callers must bind the result themselves.
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    SetSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    e.signature = sig;
  }
  e.lastUsed = frame;
  return e.texture;
}

void GlTextureCache::Collect(std::int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::detail
