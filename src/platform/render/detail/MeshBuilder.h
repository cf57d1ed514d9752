#pragma once
// Small helper for the mesh builders: adds vertices and triangles, and turns
// every triangle to face the side its vertex normals point to, so builders
// never have to reason about winding by hand.
#include <cstdint>

#include "platform/render/Mesh.h"

namespace engine::detail {

class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh) : m(mesh) {}

  std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec4& color, const Vec2& uv = Vec2(0)) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(color);
    if (withUv) m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
  }

  // Triangle facing the mean of its vertex normals; slivers are dropped.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(face, face) < 1e-16f) return;
    const Vec3 want = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, want) < 0) std::swap(b, c);
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
  }
  // Four corners in order around the quad (either way round).
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }

  // A flat triangle with its own vertices, facing away from `inside`.
  void FlatTri(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& inside, const Vec4& color) {
    Vec3 n = glm::cross(p1 - p0, p2 - p0);
    const float len = glm::length(n);
    if (len < 1e-8f) return;
    n /= len;
    if (glm::dot(n, (p0 + p1 + p2) / 3.0f - inside) < 0) n = -n;
    Tri(Vertex(p0, n, color), Vertex(p1, n, color), Vertex(p2, n, color));
  }

  Mesh& m;
  bool withUv = false;
};

}  // namespace engine::detail
