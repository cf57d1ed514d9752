#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      if (body && body->enabled() && !body->IsDestroyPending()) return body;
    }
  }
  return nullptr;
}

}  // namespace engine
