/*
 * Holds the CPU side of a mesh and the id and version that tell a GPU cache what it has.
 * Constructing a mesh in any way draws a fresh id, while assignment keeps the target's id and
 * raises its version. Direct edits to the arrays change neither, so they need MarkChanged;
 * AppendMesh updates bounds and version itself.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <cmath>

namespace engine {

// Atomic, so meshes built on different threads still get distinct ids.
static std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

Mesh::Mesh() : id_(NextMeshId()) {}

// The version is not copied: under a new id it starts again at 1.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), colors(o.colors), uvs(o.uvs),
      indices(o.indices), bounds_(o.bounds_), id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name = o.name;
  positions = o.positions;
  normals = o.normals;
  colors = o.colors;
  uvs = o.uvs;
  indices = o.indices;
  bounds_ = o.bounds_;
  ++version_;
  return *this;
}

// A moved-from mesh keeps its identity; the target keeps its own, so a GPU
// copy cached under either id never shows the other's triangles.
Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)), positions(std::move(o.positions)), normals(std::move(o.normals)),
      colors(std::move(o.colors)), uvs(std::move(o.uvs)), indices(std::move(o.indices)),
      bounds_(o.bounds_), id_(NextMeshId()) {
  ++o.version_;
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
  if (this == &o) return *this;
  name = std::move(o.name);
  positions = std::move(o.positions);
  normals = std::move(o.normals);
  colors = std::move(o.colors);
  uvs = std::move(o.uvs);
  indices = std::move(o.indices);
  bounds_ = o.bounds_;
  ++version_;
  ++o.version_;
  return *this;
}

// Corners (0,0,0) and (4,2,0) give centre (2,1,0) and extents (2,1,0); an empty mesh gets a zero
// box.
void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = Bounds{};
    return;
  }
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  // A trailing group of fewer than three indices is ignored.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Unnormalised: larger faces weigh more.
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices without a usable face, or whose face normals cancel out, point up instead of
    // dividing by zero.
    n = len > 1e-12f ? n / len : kVecUp;
  }
}

// Does not raise the version, so call MarkChanged afterwards if the mesh may already be cached.
void Mesh::Complete() {
  if (normals.size() != positions.size()) RecalculateNormals();
  if (colors.size() != positions.size()) colors.resize(positions.size(), Vec4(1.0f));
  if (!uvs.empty() && uvs.size() != positions.size()) uvs.clear();
}

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

void AppendMesh(Mesh& into, const Mesh& part, const Mat4& toWorld, const Vec4& tint) {
  const auto base = static_cast<std::uint32_t>(into.positions.size());
  // Keep the optional uv array aligned with positions on both sides.
  const bool wantUv = !into.uvs.empty() || (!part.uvs.empty() && base == 0);
  if (wantUv && into.uvs.size() < base) into.uvs.resize(base, Vec2(0));
  // Missing entries are padded first, so the part's colours and normals land at the same index as
  // its positions.
  into.colors.resize(base, Vec4(1.0f));
  into.normals.resize(base, kVecUp);

  // Under scale (2,1,1) a normal along (1,1,0) becomes (0.5,1,0) before it is renormalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(Vec3(toWorld * Vec4(part.positions[i], 1.0f)));
    const Vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : kVecUp;
    const float len = glm::length(n);
    into.normals.push_back(len > 1e-12f ? n / len : kVecUp);
    const Vec4 c = i < part.colors.size() ? part.colors[i] : Vec4(1.0f);
    into.colors.push_back(c * tint);
    if (wantUv) into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2(0));
  }
  // Grow the bounds by the new corners only, so merging many parts stays linear.
  if (base < into.positions.size()) {
    Vec3 lo = into.positions[base], hi = lo;
    for (size_t i = base; i < into.positions.size(); ++i) {
      lo = glm::min(lo, into.positions[i]);
      hi = glm::max(hi, into.positions[i]);
    }
    // An empty target's zero box is left out, as it would pull the origin into the result.
    // Otherwise the old bounds must be current, since earlier vertices are not visited again.
    if (base > 0) {
      lo = glm::min(lo, into.bounds_.min());
      hi = glm::max(hi, into.bounds_.max());
    }
    into.bounds_.center = (lo + hi) * 0.5f;
    into.bounds_.extents = (hi - lo) * 0.5f;
  }
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const std::uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
    // With base 4, triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 when mirrored.
    into.indices.push_back(base + a);
    into.indices.push_back(base + (mirrored ? c : b));
    into.indices.push_back(base + (mirrored ? b : c));
  }
  ++into.version_;
}

}  // namespace engine
