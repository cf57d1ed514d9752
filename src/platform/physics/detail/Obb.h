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
Obb MakeObb(const Mat4& m, const Vec3& localCenter, const Vec3& localSize);
Aabb BoundsOf(const Obb& box);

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
