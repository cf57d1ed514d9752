#pragma once
// Triangles of one graphic in its own space (canvas units relative to its
// pivot, y up) before they are placed on screen. Internal to the UI module.
#include <cstdint>
#include <vector>

#include "platform/render/UiDrawList.h"
#include "platform/ui/RectTransform.h"

namespace engine::detail {

// uv.x < 0 marks a plain-colour vertex; the draw list points it at a white
// texel of whichever atlas the surrounding command uses.
inline constexpr float kPlainU = -1.0f;

struct MeshVertex {
  Vec2 pos;
  Vec2 uv;
  Vec4 color;
};

struct MeshBatch {
  const UiImage* image = nullptr;  // nullptr: plain colour only
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// Keeps p where dot(normal, p) + offset >= 0.
struct HalfPlane {
  Vec2 normal;
  float offset;
  float Eval(Vec2 p) const { return normal.x * p.x + normal.y * p.y + offset; }
};
// The intersection of half-planes: a convex region.
using ConvexRegion = std::vector<HalfPlane>;

// A vertical colour ramp: bottom colour at y0, top colour at y1.
struct ColorRamp {
  Vec4 bottom{1, 1, 1, 1};
  Vec4 top{1, 1, 1, 1};
  float y0 = 0;
  float y1 = 1;
  Vec4 At(float y) const;
  static ColorRamp Solid(Vec4 c) { return {c, c, 0, 1}; }
};

struct GraphicContext {
  Rect rect;                  // the graphic's rectangle in its own space
  float pixelsPerUnit = 1.0f; // screen pixels per unit of its own space
  float opacity = 1.0f;       // what the graphic's tint and the CanvasGroups above multiply its alpha by
};

class UiMesh {
 public:
  // Following vertices use this image (nullptr: plain colour).
  void Use(const UiImage* image);
  std::uint32_t AddVertex(Vec2 pos, Vec2 uv, Vec4 color);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A rectangle with a rectangle of uv (u0, v0 at its top-left; plain if uv.x < 0).
  void AddQuad(const Rect& r, Vec4 uv, const ColorRamp& color);
  // Nine-slice: border is left, bottom, right, top in units; uvBorder the
  // same edges in uv.
  void AddSliced(const Rect& r, Vec4 border, Vec4 uv, Vec4 uvBorder, const ColorRamp& color);
  // A filled convex polygon (counter-clockwise) with a soft edge `feather`
  // units wide, for anti-aliased shapes at any scale.
  void AddConvexPolygon(const std::vector<Vec2>& points, const ColorRamp& color, float feather);
  // `covered`: a rectangle that something opaque drawn later hides wholly;
  // the inside there may be left out (empty: none).
  void AddRoundedRect(const Rect& r, float radius, const ColorRamp& color, float feather, float pixelsPerUnit,
                      const Rect& covered = {});
  // Where an opaque rounded rectangle is opaque for sure: a rectangle between
  // its corners, inside its soft rim.
  static Rect OpaqueCore(const Rect& r, float radius, float feather);

  // Position in the mesh, to clip everything added after it.
  struct Mark {
    size_t batch = 0;
    size_t index = 0;
  };
  Mark mark() const;
  // Keeps only the parts of the triangles added since m that lie inside one of
  // the regions (the regions must not overlap).
  void ClipSince(Mark m, const std::vector<ConvexRegion>& regions);

  const std::vector<MeshBatch>& batches() const { return batches_; }
  bool empty() const;
  void Clear() { batches_.clear(); }

 private:
  bool AddCorneredRect(const Rect& r, float radius, const ColorRamp& color, float feather, float pixelsPerUnit,
                       const Rect& covered);
  MeshBatch& Current();
  std::vector<MeshBatch> batches_;
};

// Chords per quarter circle of a corner that is radiusPixels wide on screen.
int CornerSegments(float radiusPixels);
// Corner points of a rounded rectangle, counter-clockwise from the bottom edge.
std::vector<Vec2> RoundedRectPoints(const Rect& r, float radius, float pixelsPerUnit);

}  // namespace engine::detail
