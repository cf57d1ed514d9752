#pragma once
// The Bullet side of PhysicsWorld. Internal: only the physics module's .cpp
// files include this header, so no Bullet type reaches game code.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/TriggerPairs.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// One registered collider. What every step's scan reads comes first, in one
// cache line: the scan visits every collider and should touch little else.
struct alignas(64) ColliderRecord {
  Collider* collider = nullptr;  // nullptr while the slot is free
  const Transform* transform = nullptr;  // the collider's own; an object keeps its transform for life
  std::uint64_t poseStamp = 0;   // the transform's pose stamp when chain and box were last checked
  LocalBox local;                // shape as last read
  int body = -1;                 // slot of its Rigidbody, as of the last relink
  bool trigger = false;          // isTrigger as of the last relink
  bool poseDirty = true;         // world box changed since the Bullet side saw it
  bool warnedNonFinite = false;  // a non-finite pose or size was reported once
  std::size_t chain = 0;         // hash of the ancestor chain, to notice re-parenting
  Mat4 matrix{0.0f};             // object matrix the world box was built from
  // Bullet side, for solid colliders only.
  std::unique_ptr<btBoxShape> shape;
  Vec3 shapeHalf{0.0f};
  std::unique_ptr<btCollisionObject> fixed;  // a solid collider without a body
  btTransform childPose = btTransform::getIdentity();  // pose in its body's compound
  int childIndex = -1;                       // index in that compound, -1 if none
};

// One registered Rigidbody. What every step reads of every body comes
// first, in one cache line; the shape and mass frame follow.
struct alignas(64) BodyRecord {
  Rigidbody* rigidbody = nullptr;  // nullptr while the slot is free
  const Transform* transform = nullptr;  // the body's own
  // The transform's pose stamp when its pose last reached the Bullet side
  // (or was found already there); 0 when that has to be done again.
  std::uint64_t syncedStamp = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btDefaultMotionState> motion;
  int solidCount = 0;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool inWorld = false;
  bool shapeDirty = true;
  bool modeApplied = false;
  bool kinematic = false;
  bool gravity = true;
  bool solidOnDescendant = false;  // a solid member sits on another object than the body
  std::unique_ptr<btCompoundShape> compound;
  std::vector<int> members;  // collider slots, in slot order
  Vec3 com{0.0f};            // centre of mass in the body's frame
  Vec3 unitInertia{1.0f};    // inertia per kilogram, body axes
  Mat4 written{0.0f};        // object matrix after the last write-back
};

// What static and kinematic objects may meet: everything but each other.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^
                            (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
// A Bullet object's user index is a slot; its second index says of what.
constexpr int kFixedObject = 1, kBodyObject = 2;

class WorldImpl;

// Bullet's pair filter (collision groups) followed by the layer table.
struct LayerFilter final : btOverlapFilterCallback {
  const WorldImpl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class WorldImpl {
 public:
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  // The collider's pose, shape or trigger flag may have changed.
  void NoteChanged(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);

  void Step(float dt);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers, int layerMask) const;

  Vec3 gravity() const { return gravity_; }
  // The layer of a Bullet object of this world (a fixed collider's or a body's object).
  int LayerOf(const btCollisionObject& o) const;
  void SetGravity(const Vec3& g);
  float killHeight() const { return killHeight_; }
  void SetKillHeight(float y) { killHeight_ = y; }
  int colliderCount() const { return colliderCount_; }
  int bodyCount() const { return bodyCount_; }

 private:
  // Step, in order.
  // mayMigrate: an object moved between scenes since the last step, so
  // colliders and bodies are checked for having left this world's scene.
  void ApplyPendingMoves(bool mayMigrate);
  // After a change of the layer table, every Bullet object rejoins, so its
  // pairs are filtered afresh.
  void RefilterLayers();
  void ScanColliders(bool mayMigrate);
  // Picks up one collider's changes; false when it moved to another world.
  void Review(int slot);
  void RelinkListed();
  // Lists every collider of this world on t's object and below for relinking.
  void ListForRelink(const Transform& t);
  void Link(int slot, int body);
  void SyncFixedColliders();
  void RebuildDirtyBodies();
  void SyncBodies();
  void Simulate(float dt);
  void Fly(BodyRecord& b, float dt);
  void WriteBack();
  void FindTriggerChanges();
  void Dispatch();
  void DropFallen();

  // Helpers.
  void MarkChanged(size_t slot);
  bool Migrated(Collider& c);
  bool Migrated(Rigidbody& b);
  void RefreshBox(int slot, const Mat4& m);
  int FindBody(const Collider& c) const;
  bool EnsureShape(ColliderRecord& r, int slot);
  void SetFixed(ColliderRecord& r, int slot, bool wanted);
  void PlaceFixed(ColliderRecord& r, int slot);
  void RebuildBody(int slot);
  void ApplyMode(BodyRecord& b);
  btTransform BodyPose(const BodyRecord& b) const;
  void SyncChildPoses(BodyRecord& b);
  void ComputeMassFrame(BodyRecord& b, const Obb& frame);
  void ApplyPending(BodyRecord& b);
  void AddToWorld(BodyRecord& b);
  void RemoveFromWorld(BodyRecord& b);

  PhysicsWorld& owner_;
  Scene* scene_ = nullptr;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  float killHeight_ = -INFINITY;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  LayerFilter layerFilter_;
  std::uint64_t layersSeen_ = 0;  // LayerMatrix::version() at the last step
  // Stands in for the shape of a body without solid colliders; never collides.
  std::unique_ptr<btSphereShape> probe_;

  std::vector<ColliderRecord> colliders_;
  // Slots whose poseDirty was set since the Bullet side last looked, in no
  // order and perhaps repeated; every record with poseDirty set is listed.
  std::vector<int> posesDirty_;
  std::vector<int> freeColliders_;
  // A bit per slot whose collider may have changed since the last look;
  // walking the set bits takes the slots in order.
  std::vector<std::uint64_t> changed_;
  std::vector<BodyRecord> bodies_;
  std::vector<int> freeBodies_;
  int colliderCount_ = 0;
  int bodyCount_ = 0;
  int dynamicInWorld_ = 0;
  int flying_ = 0;  // dynamic bodies without a solid collider, stepped outside Bullet
  std::vector<int> relinkSlots_;  // colliders to link again, perhaps repeated
  std::uint64_t seenAdoptions_ = 0;  // Scene::adoptions() at the last step
  // Transform::reparentings() at the last scan; while it is unchanged no
  // chain of ancestors is worth hashing again.
  std::uint64_t seenReparentings_ = 0;
  bool chainsMayChange_ = true;

  TriggerPairs pairs_;
  std::vector<ColliderPair> entered_;
  std::vector<ColliderPair> exited_;
  struct Event {
    Collider* a;
    std::uint64_t regA;
    Collider* b;
    std::uint64_t regB;
    bool enter;
  };
  std::vector<Event> events_;
  std::vector<std::pair<int, int>> writeOrder_;  // (depth, body slot)
  // Objects of dynamic bodies found below the kill height at this step's
  // write-back; destroys wait for the frame's end, so they stay valid.
  std::vector<GameObject*> fallen_;
};

}  // namespace engine::detail
