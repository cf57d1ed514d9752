/*
 * Gathers velocities, forces, torques and target poses as pending values for the next physics
 * step; no call here moves the body itself. Forces and torques add up, while a velocity or target
 * pose replaces the one set before. Input that is not finite is dropped before any field changes.
 */
#include "platform/physics/Rigidbody.h"

#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Physics inputs must be finite numbers; a NaN would spread through Bullet.
static bool Refused(const Vec3& v) {
  const bool finite = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  assert(finite && "Rigidbody input is NaN or infinite: check the value passed");
  // With asserts compiled out, this result alone keeps the bad value from being stored.
  return !finite;
}

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  if (Scene* scene = gameObject().scene()) scene->Module<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
  // Forces still waiting are dropped, so they do not act after the body is enabled again.
  ClearPending();
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (Refused(v)) return;
  // velocity() returns this value at once, before a step has applied it.
  velocity_ = v;
  velocitySet_ = true;
  pending_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (Refused(w)) return;
  angularVelocity_ = w;
  angularVelocitySet_ = true;
  pending_ = true;
}

// Forces act over the next physics step, so they become impulses of one step.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (Refused(force)) return;
  pending_ = true;
  // With a step of 0.02 s, a Force of 10 adds an impulse of 0.2 and an Impulse of 10 adds the full
  // 10.
  const float dt = Time::fixedDeltaTime();
  switch (mode) {
    case ForceMode::Force: pendingImpulse_ += force * dt; break;
    case ForceMode::Acceleration: pendingVelocityChange_ += force * dt; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (Refused(torque)) return;
  pending_ = true;
  const float dt = Time::fixedDeltaTime();
  // Modes that ignore mass are summed apart from the others, since the two sums have different
  // units.
  switch (mode) {
    case ForceMode::Force: pendingTorqueImpulse_ += torque * dt; break;
    case ForceMode::Acceleration: pendingAngularChange_ += torque * dt; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingAngularChange_ += torque; break;
  }
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (Refused(position)) return;
  pendingPosition_ = position;
  hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  // Vec3(rotation.w) repeats w in all three components, so the same check covers the fourth
  // number.
  if (Refused(Vec3(rotation.x, rotation.y, rotation.z)) || Refused(Vec3(rotation.w))) return;
  pendingRotation_ = rotation;
  hasPendingRotation_ = true;
}

// Sums return to zero because AddForce and AddTorque only add to them; velocity_ and
// angularVelocity_ keep their values for the getters.
void Rigidbody::ClearPending() {
  pending_ = false;
  velocitySet_ = false;
  angularVelocitySet_ = false;
  pendingImpulse_ = Vec3(0.0f);
  pendingVelocityChange_ = Vec3(0.0f);
  pendingTorqueImpulse_ = Vec3(0.0f);
  pendingAngularChange_ = Vec3(0.0f);
}

}  // namespace engine
