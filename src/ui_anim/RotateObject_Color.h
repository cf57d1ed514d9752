#pragma once
// A steady spin. With a rigid body below it the body is turned as a physics
// move, so its colliders go along; otherwise the object itself turns.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {
class Rigidbody;
}

class RotateObject_Color : public engine::Component {
 public:
  // Degrees per second about each axis.
  engine::Vec3 rotation{0, 0, 0};
  // Axes the object turns about when it has no child body (Self).
  engine::Space space = engine::Space::Self;
  // The rigid body among the children, found each time it is enabled.
  engine::Ref<engine::Rigidbody> childRB;

  void OnEnable() override;
  void Update() override;

 private:
  void TurnBody(engine::Rigidbody& body, const engine::Vec3& degrees);
  // The last rotation asked of the body, and the pose the body had then: a
  // frame without a physics step composes on the request, so no turn is lost.
  engine::Quat requested_{1, 0, 0, 0};
  engine::Quat seen_{1, 0, 0, 0};
  bool hasRequest_ = false;
};
