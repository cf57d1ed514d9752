#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

Quat Euler(float xDeg, float yDeg, float zDeg) {
  // A turn about up alone (the common case) needs one rotation, not three.
  if (xDeg == 0 && zDeg == 0) return glm::angleAxis(yDeg * kDeg2Rad, kVecUp);
  const Quat qx = glm::angleAxis(xDeg * kDeg2Rad, kVecRight);
  const Quat qy = glm::angleAxis(yDeg * kDeg2Rad, kVecUp);
  const Quat qz = glm::angleAxis(zDeg * kDeg2Rad, kVecForward);
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

namespace {

// The rotation matrix of q = qy * qx * qz, and sin of its pitch.
struct EulerMatrix {
  glm::mat3 m;
  float sx;
  explicit EulerMatrix(const Quat& qIn) : m(glm::mat3_cast(glm::normalize(qIn))) {
    // m[col][row]; row-major element (r, c) is m[c][r].
    sx = std::clamp(-m[2][1], -1.0f, 1.0f);  // row 1, col 2
  }
  bool locked() const { return std::fabs(sx) >= kEulerLockSine; }
  // Gimbal lock folds the roll into the yaw.
  float yaw() const { return locked() ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]); }
};

}  // namespace

Vec3 EulerAngles(const Quat& qIn) {
  // Inverse of q = qy * qx * qz; read off the rotation matrix.
  const EulerMatrix e(qIn);
  const float x = std::asin(e.sx);
  const float y = e.yaw();
  const float z = e.locked() ? 0.0f : std::atan2(e.m[0][1], e.m[1][1]);
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float EulerAngleY(const Quat& q) { return Wrap360(EulerMatrix(q).yaw() * kRad2Deg); }

// The rotation's forward axis is its matrix's third column, so the yaw of the
// unlocked case is read off the direction itself.
float EulerYaw(const Vec3& forward) { return Wrap360(std::atan2(forward.x, forward.z) * kRad2Deg); }

// Half-angle formulas from the heading's cosine and sine, each taken where it
// does not cancel. Euler turns by a yaw in [0, 360): the sine of the half
// angle is never negative, which fixes the quaternion's sign.
Quat YawRotation(const Vec3& forward) {
  const float flat = forward.x * forward.x + forward.z * forward.z;
  if (!(flat > 0)) return Euler(0, EulerYaw(forward), 0);
  const float inv = 1.0f / std::sqrt(flat);
  const float c = forward.z * inv;
  const float s = forward.x * inv;
  float halfCos;
  float halfSin;
  if (c >= 0) {
    halfCos = std::sqrt((1 + c) * 0.5f);
    halfSin = s * 0.5f / halfCos;
    if (halfSin < 0) {
      halfCos = -halfCos;
      halfSin = -halfSin;
    }
  } else {
    halfSin = std::sqrt((1 - c) * 0.5f);
    halfCos = s * 0.5f / halfSin;
  }
  return Quat(halfCos, 0, halfSin, 0);
}

Quat AngleAxis(float angleDeg, const Vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return kQuatIdentity;
  return glm::angleAxis(angleDeg * kDeg2Rad, axis / len);
}

// Lengths are compared squared, and each axis is divided by its length once.
// The right axis comes from the unscaled forward, so the two square roots
// do not wait on each other.
Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  const float ff = glm::dot(forwardIn, forwardIn);
  if (ff < 1e-16f) return kQuatIdentity;
  Vec3 r = glm::cross(upIn, forwardIn);
  float rr = glm::dot(r, r);
  if (rr < 1e-12f * ff) {
    // Looking straight along up: pick any right axis.
    const float fy = forwardIn.y / std::sqrt(ff);
    r = glm::cross(std::fabs(fy) < 0.99f ? kVecUp : kVecRight, forwardIn);
    rr = glm::dot(r, r);
  }
  const Vec3 f = forwardIn * (1.0f / std::sqrt(ff));
  r *= 1.0f / std::sqrt(rr);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  // The matrix is orthonormal to rounding, so the quaternion's length is 1
  // to a few ulps: one Newton step of 1 / sqrt from 1 rescales it as well as
  // a square root and a division would, without waiting on them.
  const Quat q = glm::quat_cast(m);
  return q * (1.5f - 0.5f * glm::dot(q, q));
}

namespace {

// Below this cosine between two quaternions the series below would need
// more terms; such wide turns take the trigonometric way.
constexpr float kSeriesCosine = 0.8f;
constexpr int kMaxTerms = 8;

// sin(t a) / sin(a) for cos(a) = 1 + xm1, summed as its series in xm1: the
// i-th factor is (t^2 - i^2) / (i (2i + 1)) * xm1, under |xm1| / 2 in size,
// so `terms` terms leave an error near (|xm1| / 2)^(terms + 1). No arc cosine
// and no sines: the slerp of a car's frame-to-frame turn is a few
// multiply-adds.
float SinRatio(float t, float xm1, int terms) {
  // The i-th factor as u * t^2 - v: u = 1 / (i (2i + 1)), v = i / (2i + 1).
  struct Factor {
    float u, v;
  };
  static constexpr auto kFactors = [] {
    std::array<Factor, kMaxTerms + 1> f{};
    for (int i = 1; i <= kMaxTerms; ++i) {
      f[i] = {1.0f / static_cast<float>(i * (2 * i + 1)), static_cast<float>(i) / static_cast<float>(2 * i + 1)};
    }
    return f;
  }();
  const float tt = t * t;
  float f = 1;
  for (int i = terms; i >= 1; --i) f = 1 + (kFactors[i].u * tt - kFactors[i].v) * xm1 * f;
  return t * f;
}

// Terms for an error below 1e-9 of the ratio.
int TermsFor(float xm1) {
  const float size = std::fabs(xm1);
  if (size < 2e-3f) return 3;
  if (size < 4e-2f) return 5;
  return kMaxTerms;
}

}  // namespace

Quat Slerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  float c = glm::dot(a, b);
  const float side = c < 0 ? -1.0f : 1.0f;  // the shorter way round
  c *= side;
  if (c < kSeriesCosine) return glm::slerp(a, b, t);
  const float xm1 = c - 1;
  const int terms = TermsFor(xm1);
  return a * SinRatio(1 - t, xm1, terms) + b * (side * SinRatio(t, xm1, terms));
}
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Angle(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

}  // namespace engine
