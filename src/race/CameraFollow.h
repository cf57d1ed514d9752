#pragma once
// A smoothed chase camera for any target: the camera keeps the offset it had
// from the target when it started, reached with critically damped smoothing,
// and this component's object looks at the target.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;        // object to follow
  engine::Ref<engine::GameObject> camTransform;  // the moved camera
  engine::Vec3 Offset{0, 0, 0};                  // camera position - target position, measured at start
  float SmoothTime = 0.3f;                       // seconds to close most of the gap
  engine::Vec3 velocity{0, 0, 0};                // smoothing state, units per second

  void Start() override;
  void LateUpdate() override;

  // Critically damped step of current toward target over dt seconds, with
  // no speed limit; velocity carries the state between calls.
  static engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& target, engine::Vec3& velocity,
                                 float smoothTime, float dt);
};
