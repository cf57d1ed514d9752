#pragma once
// Vector and rotation types of the engine. World axes: x right, y up, z forward
// (the train runs along +z at rest); angles in degrees wherever the game sees them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kVecForward{0, 0, 1};
inline const Vec3 kVecUp{0, 1, 0};
inline const Vec3 kVecRight{1, 0, 0};
inline const Quat kQuatIdentity{1, 0, 0, 0};

// Rotation by Euler angles in degrees: z first, then x, then y (roll, pitch, yaw).
Quat Euler(float xDeg, float yDeg, float zDeg);
inline Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
// Euler angles in degrees, each in [0, 360), that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);
// EulerAngles(q).y alone, for the price of one angle.
float EulerAngleY(const Quat& q);
// Sine of the pitch from which Euler angles count as locked: the yaw then
// comes from the right axis, the roll is 0.
inline constexpr float kEulerLockSine = 0.9999f;
// EulerAngleY of every rotation whose forward axis points along `forward`,
// for a direction less steep than the lock (its up does not matter).
float EulerYaw(const Vec3& forward);
// Euler(0, EulerYaw(forward), 0), the same quaternion, worked out from the
// direction's heading without angles; for the same directions as EulerYaw.
Quat YawRotation(const Vec3& forward);
// Rotation of angleDeg about axis (right-hand rule about the axis).
Quat AngleAxis(float angleDeg, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kVecUp);
// Spherical interpolation, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
// Linear interpolation, t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
// Lerp on angles in degrees along the shorter way round.
float LerpAngle(float a, float b, float t);
// Shortest signed difference b - a of two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
// Moves current toward target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Angle in degrees between two directions.
float Angle(const Vec3& a, const Vec3& b);

}  // namespace engine
