#include "platform/physics/detail/Obb.h"

#include <cmath>

namespace engine::detail {

// Keeps the edge-edge axes of parallel edges from separating boxes by rounding.
static constexpr float kParallelEpsilon = 1e-6f;

// x * 0 is NaN exactly when x is infinite or NaN, and a NaN anywhere makes
// the sum NaN: one test instead of sixteen.
bool Finite(const Mat4& m) {
  const Vec4 zeroOrNan = m[0] * 0.0f + m[1] * 0.0f + m[2] * 0.0f + m[3] * 0.0f;
  return zeroOrNan.x + zeroOrNan.y + zeroOrNan.z + zeroOrNan.w == 0.0f;
}

bool Overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
         a.min.z < b.max.z && b.min.z < a.max.z;
}

// Separating-axis test over the 15 candidate axes: the three face normals of
// each box and the nine edge-edge cross products.
bool Overlaps(const Obb& a, const Obb& b) {
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]);
    }
  }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  const Vec3& ha = a.half;
  const Vec3& hb = b.half;
  // A centre strictly inside the other box is a point of both: boxes that
  // stay overlapping (a train in a long volume) skip the fifteen axes.
  if (std::fabs(t[0]) < ha[0] && std::fabs(t[1]) < ha[1] && std::fabs(t[2]) < ha[2]) return true;

  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) >= ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) >= ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) absR[i][j] += kParallelEpsilon;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // Axis a.axis[i] x b.axis[j].
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(dist) >= ra + rb) return false;
    }
  }
  return true;
}

bool RayHit(const Obb& box, const Vec3& origin, const Vec3& unitDir, float maxDistance,
            float& distance, Vec3& normal) {
  const Vec3 rel = origin - box.center;
  float enter = -INFINITY;
  float leave = INFINITY;
  int enterAxis = -1;
  float enterSign = 1.0f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(rel, box.axis[i]);
    const float dir = glm::dot(unitDir, box.axis[i]);
    const float h = box.half[i];
    if (std::fabs(o) >= h) inside = false;
    if (std::fabs(dir) < 1e-12f) {
      if (std::fabs(o) >= h) return false;  // parallel to this slab and outside it
      continue;
    }
    float t0 = (-h - o) / dir;
    float t1 = (h - o) / dir;
    // Entering through the face whose normal points against the ray.
    float sign = -1.0f;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (inside || enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
  distance = enter;
  normal = box.axis[enterAxis] * enterSign;
  return true;
}

}  // namespace engine::detail
