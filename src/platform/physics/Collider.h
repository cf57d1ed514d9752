#pragma once
// Base of every collider. A collider registers with its scene's PhysicsWorld
// while it is enabled on an active object; disabling it, deactivating its
// object or destroying it takes it out at once, and no trigger exit is sent
// for it (to either side of a pair).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
class WorldImpl;
}

// A box in the collider's local space (before its object's scale).
struct LocalBox {
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
};

class Collider : public Component, private PoseWatcher {
 public:
  Collider();
  ~Collider() override;

  // Reports overlaps (OnTriggerEnter / OnTriggerExit) instead of colliding; false.
  // May change at run time; the change takes effect at the next physics step.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);

  // The Rigidbody on this object or its nearest ancestor that has an enabled
  // one; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  // The collider's shape in local space.
  virtual LocalBox localBox() const = 0;

  // Order of creation; trigger messages of one step go out in this order.
  std::uint64_t creationId() const { return creationId_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Tells the world that the pose, the shape or the trigger flag changed.
  void Changed();

 private:
  friend class detail::WorldImpl;
  void OnPoseMoved() override { Changed(); }
  bool isTrigger_ = false;
  std::uint64_t creationId_;
  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
  // Changes every time the collider joins a world; 0 while it is in none.
  std::uint64_t registration_ = 0;
};

}  // namespace engine
