/*
 * Hands each call to the WorldImpl this world owns, except for the layer table, which is static
 * and so shared by the worlds of all scenes.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/LayerMatrix.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>(*this)) {}

// Defaulted here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity(); }

void PhysicsWorld::SetGravity(const Vec3& g) { impl_->SetGravity(g); }

float PhysicsWorld::killHeight() const { return impl_->killHeight(); }

void PhysicsWorld::SetKillHeight(float y) { impl_->SetKillHeight(y); }

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers, int layerMask) const {
  return impl_->Raycast(origin, direction, maxDistance, hit, hitTriggers, layerMask);
}

// The table is kept symmetric, so argument order does not matter: (3, 8) sets bit 8 of row 3 and
// bit 3 of row 8. A layer outside 0..31 changes nothing.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { detail::LayerMatrix::Set(a, b, ignore); }
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) { return detail::LayerMatrix::Ignored(a, b); }

int PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }

int PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }

void PhysicsWorld::Add(Collider& c) { impl_->AddCollider(c); }

void PhysicsWorld::Remove(Collider& c) { impl_->RemoveCollider(c); }
void PhysicsWorld::Changed(Collider& c) { impl_->NoteChanged(c); }

void PhysicsWorld::Add(Rigidbody& b) { impl_->AddBody(b); }

void PhysicsWorld::Remove(Rigidbody& b) { impl_->RemoveBody(b); }

}  // namespace engine
