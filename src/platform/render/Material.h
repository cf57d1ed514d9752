#pragma once
// How a mesh's surface looks. Shared by reference: renderers hold a
// std::shared_ptr<Material>, so one edit recolours every user, and swapping
// the pointer (the two trailer materials) changes one renderer only.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/UiDrawList.h"

namespace engine {

struct Material {
  std::string name;
  // Base colour, straight RGBA 0..1; multiplies the vertex colours when
  // useVertexColors is set. Its alpha is the surface opacity when transparent.
  Vec4 color{1, 1, 1, 1};
  // Vertex colours of the mesh tint the surface (the low-poly look keeps its
  // colours in the mesh). Default true.
  bool useVertexColors = true;
  // Drawn after every opaque surface, far to near, blended by alpha, without
  // writing depth (shield bubble, ghost look). Default false.
  bool transparent = false;
  // Light the surface gives off by itself, linear RGB added after lighting. Default black.
  Vec3 emissive{0, 0, 0};
  // Ignores the light and the fog's darkening: colour as given (signs, glows). Default false.
  bool unlit = false;
  // Both faces are drawn (thin cards, glass panes). Default false: back faces culled.
  bool doubleSided = false;
  // Rim brightening toward the silhouette, 0..1 (bubbles look round with it). Default 0.
  float rim = 0;
  // Optional picture multiplied in by the mesh's uvs; re-uploaded when its version changes.
  std::shared_ptr<const UiImage> mainTexture;
  Vec2 mainTextureOffset{0, 0};  // uv offset (texture scrolling)
  Vec2 mainTextureScale{1, 1};   // uv tiling

  static std::shared_ptr<Material> Opaque(const Vec4& color = Vec4(1)) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
  }
  static std::shared_ptr<Material> Transparent(const Vec4& color) {
    auto m = Opaque(color);
    m->transparent = true;
    return m;
  }
};

}  // namespace engine
