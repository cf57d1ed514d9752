#pragma once
// Triangle mesh data on the CPU: one sub-mesh (sub-mesh 0) of indexed
// triangles. The renderer keeps a GPU copy and refreshes it whenever
// `version` changes, so whoever edits the arrays calls MarkChanged().
//
// Winding: a triangle (a, b, c) faces the side of cross(b - a, c - a); seen
// from that side in the game's left-handed view (x right, y up, z forward)
// its corners run clockwise. Builders keep vertex normals on the same side.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Axis-aligned box, in the mesh's own space.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size along each axis
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
};

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;         // unit length, one per position
  std::vector<Vec4> colors;          // straight RGBA 0..1, one per position (empty: white)
  std::vector<Vec2> uvs;             // optional, one per position when present
  std::vector<std::uint32_t> indices;  // three per triangle, sub-mesh 0

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // Bounds as of the last RecalculateBounds (MarkChanged recomputes them).
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Face-weighted vertex normals from the triangles (shared vertices smooth).
  void RecalculateNormals();
  // Fills missing colours (white) and normals (recalculated) so that every
  // per-vertex array matches the position count; drops uvs of the wrong size.
  void Complete();

  // Call after editing the arrays: bounds are refreshed and the GPU copy
  // is uploaded again before the next draw.
  void MarkChanged();
  std::uint64_t version() const { return version_; }
  // Process-unique identity for GPU caches (never reused).
  std::uint64_t id() const { return id_; }

  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;

 private:
  friend void AppendMesh(Mesh&, const Mesh&, const Mat4&, const Vec4&);
  Bounds bounds_;
  std::uint64_t version_ = 1;
  std::uint64_t id_;
};

// Appends `part` to `into`, its positions moved by `toWorld`, normals turned
// with it (inverse transpose, so non-uniform scale keeps them square to the
// faces), colours multiplied by `tint`. Triangles that the transform mirrors
// (negative determinant) get their winding reversed so they still face out.
void AppendMesh(Mesh& into, const Mesh& part, const Mat4& toWorld = Mat4(1.0f),
                const Vec4& tint = Vec4(1.0f));

}  // namespace engine
