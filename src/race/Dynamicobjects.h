#pragma once
// Knock-over scenery beside the track: any car of the player's train that
// touches it throws it off with physics; no car is lost.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

class Dynamicobjects : public engine::Component {
 public:
  // Seconds a knocked-over piece stays before it switches itself off.
  static constexpr float kKnockedLifetime = 5.0f;

  engine::Ref<engine::Rigidbody> body;       // its own physics body; found on the object when empty
  engine::Ref<engine::BoxCollider> collider;  // its own collider; found on the object when empty

  // Makes the collider a trigger and the body kinematic, without gravity, interpolated.
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Deactivates the object.
  void Disableitnow();

 private:
  void FindParts();
};
