/*
 * Ties a collider's life to the physics world of its scene: enabling registers it, disabling or
 * destroying it takes it out, and setters in between report their edits. The link is world_; while
 * it is null, setters just store the new value.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// Creation order across the process; only the order matters.
static std::uint64_t gLastColliderId = 0;

Collider::Collider() : creationId_(++gLastColliderId) {}

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
  if (Scene* scene = gameObject().scene()) scene->Module<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool on) {
  // Setting the current value again sends no notice to the world.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  Changed();
}

void Collider::Changed() {
  if (world_) world_->Changed(*this);
}

void BoxCollider::SetCenter(const Vec3& c) {
  if (c == center_) return;
  center_ = c;
  Changed();
}

void BoxCollider::SetSize(const Vec3& s) {
  if (s == size_) return;
  size_ = s;
  Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      // A disabled or dying body is passed over and the climb goes on: with the parent's body
      // disabled and the grandparent's enabled, the grandparent's is returned.
      if (body && body->enabled() && !body->IsDestroyPending()) return body;
    }
  }
  return nullptr;
}

}  // namespace engine
