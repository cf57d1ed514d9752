#pragma once
// Oriented boxes in world space: what every collider reduces to for trigger
// overlaps and ray casts. Internal to the physics module.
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

bool Finite(const Vec3& v);
bool Finite(const Mat4& m);

// The box of local centre and size under an object matrix (rotation, scale,
// translation; shear is ignored). A mirrored matrix gives the same box.
Obb MakeObb(const Mat4& m, const Vec3& localCenter, const Vec3& localSize);
Aabb BoundsOf(const Obb& box);
// Strict overlaps: boxes that only touch do not overlap.
bool Overlaps(const Aabb& a, const Aabb& b);
bool Overlaps(const Obb& a, const Obb& b);
// First entry of the ray (unit direction) into the box within maxDistance.
// A ray starting inside the box does not hit it.
bool RayHit(const Obb& box, const Vec3& origin, const Vec3& unitDir, float maxDistance,
            float& distance, Vec3& normal);

}  // namespace engine::detail
