#pragma once
// The physics of one scene: Bullet rigid bodies and the trigger rule.
// Obtained with scene.Module<PhysicsWorld>(); colliders and bodies create it
// when they first register. The engine calls FixedStep after every
// FixedUpdate of a physics step. One step:
//   1. kinematic bodies and static colliders take their transforms' poses;
//      collider size, trigger and body changes are applied;
//   2. one Bullet step of dt, no substeps (gravity (0, -9.81, 0)); a dynamic
//      body with no solid collider meets nothing and takes the same step
//      (gravity, damping, integration) on its own;
//   3. dynamic bodies write their poses to their transforms;
//   4. trigger exits, then enters, go out in collider creation order;
//   5. a dynamic body whose object fell below the kill height is switched
//      off with its object (see SetKillHeight).
// Moving a dynamic body's transform (or a parent's) places the body there at
// the next step. Bodies never sleep.
//
// Trigger rule: a pair of overlapping colliders with at least one trigger and
// at least one Rigidbody (kinematic counts) reports enter once and exit once.
// Colliders of the same body never report to each other; two static
// colliders never report. Each side's message goes to every component of the
// collider's own object and of the object owning its Rigidbody (each object
// once), with the other collider as argument; disabled components hear it
// too, as the engines the game was made for do. A collider that is disabled,
// deactivated or destroyed leaves its pairs without an exit; if it comes
// back while still overlapping, the pair enters again. Within one step's
// messages, a pair whose collider a handler switched off before the pair's
// turn is skipped; a pair whose turn has begun reaches both sides (but no
// object a handler deactivated). Overlap is exact box against box, rotation
// and scale included; boxes that only touch do not overlap.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace engine {

class Collider;
class Rigidbody;

namespace detail {
class WorldImpl;
}

struct RaycastHit {
  // The collider hit; nullptr when nothing was hit.
  Collider* collider = nullptr;
  // World point where the ray meets the collider's surface.
  Vec3 point{0, 0, 0};
  // Outward surface normal there (unit length).
  Vec3 normal{0, 0, 0};
  // World units from the ray's origin to point.
  float distance = 0;
};

class PhysicsWorld : public SceneModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;

  // Metres per second squared; (0, -9.81, 0).
  Vec3 gravity() const;
  void SetGravity(const Vec3& g);

  // The height below which the world ends: a dynamic body whose object falls
  // below it is deactivated at the end of the step, object and children, as
  // engines do with what falls out of the level. Minus infinity (the default)
  // keeps everything.
  float killHeight() const;
  void SetKillHeight(float y);

  // The nearest collider along the ray within maxDistance, skipping triggers
  // unless hitTriggers and objects whose layer is not in layerMask. A ray that
  // starts inside a box does not hit that box. direction need not be unit length.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers = true, int layerMask = ~0) const;

  // Objects of layers a and b (0..31, GameObject::layer) neither touch nor
  // report triggers to each other, in every scene; a == b for one layer with
  // itself. Pairs already overlapping when the table changes leave without
  // an exit. An object's layer should be set before its colliders are
  // enabled: a later change counts from the next time its pairs are tested.
  // A body's contacts go by its own object's layer.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // Registered colliders and bodies (enabled, on active objects).
  int colliderCount() const;
  int bodyCount() const;

  // ---- engine side: Collider and Rigidbody register themselves ----------
  void Add(Collider& c);
  void Remove(Collider& c);
  // The collider's pose, shape or trigger flag may have changed.
  void Changed(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);

 private:
  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
