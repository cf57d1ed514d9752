#pragma once
// A physics body. A dynamic body moves under gravity, forces and contacts and
// drives its object's transform; a kinematic body follows its transform at
// every physics step. The body's shape is every collider on its object and on
// descendants that have no Rigidbody of their own. A disabled Rigidbody counts
// as absent. Settings are read at every physics step, so they may change at
// run time (a kinematic body released to fall, a thrown car made kinematic).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class PhysicsWorld;

namespace detail {
class WorldImpl;
}

// How AddForce / AddTorque values are read.
enum class ForceMode {
  Force,          // newtons (newton metres), spread over the next physics step
  Acceleration,   // metres per second squared, spread over the next step, mass ignored
  Impulse,        // newton seconds, applied at once
  VelocityChange  // metres per second (radians per second), applied at once, mass ignored
};

// Accepted for the scenes that ask for it; the fixed-step simulation does not smooth poses.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody : public Component {
 public:
  // Follows its transform instead of physics; false.
  bool isKinematic = false;
  // Gravity of the world pulls a dynamic body; true.
  bool useGravity = true;
  // Kilograms; 1. Values below 0.0001 count as 0.0001.
  float mass = 1.0f;
  // Linear damping per second, 0 = none; 0.
  float drag = 0.0f;
  // Angular damping per second; 0.05.
  float angularDrag = 0.05f;
  // Pose smoothing between steps; None (no effect).
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  // Metres per second, world axes. Set values apply at the next step;
  // a kinematic body ignores them.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v);
  // Radians per second about world axes.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& w);

  // World-axis force through the centre of mass, applied at the next step.
  // Ignored while kinematic.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // World-axis torque, applied at the next step. Ignored while kinematic.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // Moves the body (and its transform) at the next physics step, the way a
  // kinematic body is driven; a dynamic body is placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

 private:
  friend class detail::WorldImpl;
  void ClearPending();

  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  bool pending_ = false;  // a velocity, force or torque waits for the next step
  Vec3 pendingImpulse_{0, 0, 0};
  Vec3 pendingVelocityChange_{0, 0, 0};
  Vec3 pendingTorqueImpulse_{0, 0, 0};
  Vec3 pendingAngularChange_{0, 0, 0};
  bool hasPendingPosition_ = false;
  bool hasPendingRotation_ = false;
  Vec3 pendingPosition_{0, 0, 0};
  Quat pendingRotation_{1, 0, 0, 0};
};

}  // namespace engine
