#pragma once
// What the UI layer hands the renderer each frame: textured, coloured
// triangles in drawable pixels (origin top-left, y down), in drawing order.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// A CPU-side RGBA8 image (atlas, font, downloaded picture). The renderer
// uploads it again whenever `version` changes.
struct UiImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
  std::uint64_t version = 0;
};

// The four float parameters of the UI material, each 0 = off. The renderer
// measures their reach in texels of the command's image (so sprites packed
// in an atlas barely reach their neighbours).
struct UiEffect {
  float motionBlur = 0;  // "_MotionBlurDist": sideways blur, 12 texels per unit
  float glow = 0;        // "_Glow": brightens, and a halo 6 texels out per unit (up to 2)
  float fade = 0;        // "_FadeAmount" (noise dissolve, 1 = gone)
  float glitch = 0;      // "_GlitchAmount": RGB split 4 texels per unit + jittered slices
  bool operator==(const UiEffect&) const = default;
};

struct UiVertex {
  Vec2 position;  // drawable pixels, origin top-left
  Vec2 uv;        // 0..1 in the command's image
  Vec4 color;     // straight (not premultiplied) RGBA, 0..1
};

struct UiDrawCommand {
  const UiImage* image = nullptr;  // nullptr: plain colour
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  UiEffect effect;
  // Scissor in drawable pixels (x, y, w, h from the top-left); w <= 0: none.
  Vec4 clip{0, 0, 0, 0};
};

struct UiDrawList {
  Vec2 drawableSize{1080, 1920};
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine
