#pragma once
// Oriented boxes in world space: what every collider reduces to for trigger
// overlaps and ray casts. Internal to the physics module.
#include <cmath>

#include "platform/core/Math.h"

namespace engine::detail {

struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
};

struct Obb {
  Vec3 center{0, 0, 0};
  // Unit axes of the box, right-handed.
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Half edge lengths along axis[i], world units, >= 0.
  Vec3 half{0.5f, 0.5f, 0.5f};
};

inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Mat4& m);

// The box of local centre and size under an object matrix (rotation, scale,
// translation; shear is ignored). A mirrored matrix gives the same box.
inline Obb MakeObb(const Mat4& m, const Vec3& localCenter, const Vec3& localSize) {
  // Below this an object matrix column counts as collapsed (zero scale).
  constexpr float kTinyScale = 1e-12f;
  Obb box;
  box.center = Vec3(m * Vec4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(m[i]);
    const float len = glm::length(column);
    box.axis[i] = len > kTinyScale ? column * (1.0f / len) : Vec3(i == 0, i == 1, i == 2);
    box.half[i] = std::fabs(localSize[i]) * 0.5f * len;
  }
  if (glm::dot(glm::cross(box.axis[0], box.axis[1]), box.axis[2]) < 0) box.axis[2] = -box.axis[2];
  return box;
}

inline Aabb BoundsOf(const Obb& box) {
  Vec3 extent(0.0f);
  for (int i = 0; i < 3; ++i) extent += glm::abs(box.axis[i]) * box.half[i];
  return {box.center - extent, box.center + extent};
}

// MakeObb and BoundsOf in one go, to the same bits, four lanes at a time
// where the machine has them: the step does this for every moved collider.
void MakeObbAndBounds(const Mat4& m, const Vec3& localCenter, const Vec3& localSize, Obb& box, Aabb& bounds);
// Strict overlaps: boxes that only touch do not overlap.
bool Overlaps(const Aabb& a, const Aabb& b);
bool Overlaps(const Obb& a, const Obb& b);
// The same test axis by axis, as Overlaps computes it where four lanes are not to be had.
bool OverlapsOneByOne(const Obb& a, const Obb& b);
// First entry of the ray (unit direction) into the box within maxDistance.
// A ray starting inside the box does not hit it.
bool RayHit(const Obb& box, const Vec3& origin, const Vec3& unitDir, float maxDistance,
            float& distance, Vec3& normal);

}  // namespace engine::detail
