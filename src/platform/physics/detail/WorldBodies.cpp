// The Bullet side of one step: static solid colliders, bodies and their
// compound shapes, kinematic poses, forces, the simulation step and the
// write-back of dynamic poses. Registration and dispatch are in WorldImpl.cpp.
//
// A body's Bullet frame sits at its centre of mass: the object's pose moved
// by `com` (in the object's axes). Bodies never sleep, so nothing has to wake
// them when a kinematic body or game code moves something next to them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

// Smallest half edge of a Bullet box; thinner colliders are thickened to it
// for contacts only (trigger overlaps use the exact size).
constexpr float kMinHalf = 0.005f;
// Bullet's default box margin, shrunk for thin boxes so it never exceeds them.
constexpr float kBoxMargin = 0.04f;
// Relative change of a box below which its Bullet shape is kept.
constexpr float kShapeTolerance = 1e-4f;
// Change of a compound child pose (metres, matrix entries) below which it is kept.
constexpr float kPoseTolerance = 1e-5f;
// Smallest edge of the box the inertia of a body is taken from, metres.
constexpr float kMinInertiaEdge = 0.05f;


btVector3 Bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 Gl(const btVector3& v) {
  return Vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}

btMatrix3x3 Basis(const Obb& f) {
  return btMatrix3x3(f.axis[0].x, f.axis[1].x, f.axis[2].x, f.axis[0].y, f.axis[1].y, f.axis[2].y,
                     f.axis[0].z, f.axis[1].z, f.axis[2].z);
}

btTransform PoseOf(const Obb& box) { return btTransform(Basis(box), Bt(box.center)); }

// The object's frame without scale: centre = position, axes = unit axes.
Obb FrameOf(const Transform& t) { return MakeObb(t.localToWorldMatrix(), Vec3(0.0f), Vec3(0.0f)); }

Vec3 ToLocal(const Obb& frame, const Vec3& p) {
  const Vec3 d = p - frame.center;
  return Vec3(glm::dot(d, frame.axis[0]), glm::dot(d, frame.axis[1]), glm::dot(d, frame.axis[2]));
}

bool SameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof(Mat4)) == 0; }

Vec3 ClampedHalf(const Vec3& half) { return glm::max(half, Vec3(kMinHalf)); }

bool HalfChanged(const Vec3& built, const Vec3& wanted) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(built[i] - wanted[i]) > kShapeTolerance * std::max(1.0f, wanted[i])) return true;
  }
  return false;
}

bool ClosePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) return false;
  for (int i = 0; i < 3; ++i) {
    const btVector3 d = a.getBasis()[i] - b.getBasis()[i];
    if (std::fabs(d.x()) > kPoseTolerance || std::fabs(d.y()) > kPoseTolerance ||
        std::fabs(d.z()) > kPoseTolerance) {
      return false;
    }
  }
  return true;
}

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Only a body with a solid collider can touch anything; Bullet steps those.
bool WantsWorld(const BodyRecord& b) { return b.solidCount > 0; }

// A dynamic body without a solid collider meets nothing: it flies on its own.
bool Flies(const BodyRecord& b) { return b.body && !b.kinematic && b.solidCount == 0; }

bool ModeChanged(const BodyRecord& b, const Rigidbody& rb) {
  return !b.modeApplied || b.kinematic != rb.isKinematic || b.gravity != rb.useGravity ||
         b.mass != std::max(rb.mass, 1e-4f) || b.drag != std::max(rb.drag, 0.0f) ||
         b.angularDrag != std::max(rb.angularDrag, 0.0f);
}

}  // namespace

// ---- static solid colliders ---------------------------------------------------------

bool WorldImpl::EnsureShape(ColliderRecord& r, int slot) {
  const Vec3 half = ClampedHalf(pairs_.proxy(slot).box.half);
  if (r.shape && !HalfChanged(r.shapeHalf, half)) return false;
  auto shape = std::make_unique<btBoxShape>(Bt(half));
  shape->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  r.shape = std::move(shape);
  r.shapeHalf = half;
  return true;
}

void WorldImpl::SetFixed(ColliderRecord& r, int slot, bool wanted) {
  if (!wanted) {
    if (r.fixed) {
      world_->removeCollisionObject(r.fixed.get());
      r.fixed.reset();
    }
    return;
  }
  if (r.fixed) return;
  EnsureShape(r, slot);
  r.fixed = std::make_unique<btCollisionObject>();
  r.fixed->setCollisionShape(r.shape.get());
  r.fixed->setUserIndex(slot);
  r.fixed->setUserIndex2(kFixedObject);
  r.fixed->setWorldTransform(PoseOf(pairs_.proxy(slot).box));
  world_->addCollisionObject(r.fixed.get(), btBroadphaseProxy::StaticFilter, kStaticMask);
}

void WorldImpl::PlaceFixed(ColliderRecord& r, int slot) {
  r.fixed->setWorldTransform(PoseOf(pairs_.proxy(slot).box));
  world_->updateSingleAabb(r.fixed.get());
}

// Moves and resizes static solids; a resized body member marks its body.
// Only listed slots can have poseDirty set; they are taken in slot order, as
// a walk over every collider would meet them.
void WorldImpl::SyncFixedColliders() {
  std::sort(posesDirty_.begin(), posesDirty_.end());
  posesDirty_.erase(std::unique(posesDirty_.begin(), posesDirty_.end()), posesDirty_.end());
  for (const int slot : posesDirty_) {
    ColliderRecord& r = colliders_[static_cast<size_t>(slot)];
    if (!r.collider || !r.poseDirty || r.trigger) continue;
    if (r.body >= 0) {
      if (!r.shape || HalfChanged(r.shapeHalf, ClampedHalf(pairs_.proxy(slot).box.half))) {
        bodies_[static_cast<size_t>(r.body)].shapeDirty = true;
      }
      continue;
    }
    if (!r.fixed) continue;
    if (HalfChanged(r.shapeHalf, ClampedHalf(pairs_.proxy(slot).box.half))) {
      world_->removeCollisionObject(r.fixed.get());
      EnsureShape(r, slot);
      r.fixed->setCollisionShape(r.shape.get());
      world_->addCollisionObject(r.fixed.get(), btBroadphaseProxy::StaticFilter, kStaticMask);
    }
    PlaceFixed(r, slot);
    r.poseDirty = false;
  }
}

// ---- bodies ---------------------------------------------------------------------------

btTransform WorldImpl::BodyPose(const BodyRecord& b) const {
  const Obb frame = FrameOf(b.rigidbody->transform());
  const Vec3 origin = frame.center + frame.axis[0] * b.com.x + frame.axis[1] * b.com.y + frame.axis[2] * b.com.z;
  return btTransform(Basis(frame), Bt(origin));
}

// Centre of mass: the volume-weighted centre of every member box, triggers
// included; inertia: a solid box around all of them. A body without
// colliders weighs as a unit cube at its origin.
void WorldImpl::ComputeMassFrame(BodyRecord& b, const Obb& frame) {
  b.com = Vec3(0.0f);
  b.unitInertia = Vec3(1.0f / 6.0f);
  if (b.members.empty()) return;
  float volume = 0;
  Vec3 weighted(0.0f);
  for (int m : b.members) {
    const Obb& box = pairs_.proxy(m).box;
    const float v = std::max(8.0f * box.half.x * box.half.y * box.half.z, 1e-9f);
    weighted += ToLocal(frame, box.center) * v;
    volume += v;
  }
  b.com = weighted / volume;
  Vec3 lo(INFINITY);
  Vec3 hi(-INFINITY);
  for (int m : b.members) {
    const Obb& box = pairs_.proxy(m).box;
    const Vec3 c = ToLocal(frame, box.center) - b.com;
    Vec3 extent(0.0f);
    for (int k = 0; k < 3; ++k) {
      for (int j = 0; j < 3; ++j) extent[k] += std::fabs(glm::dot(frame.axis[k], box.axis[j])) * box.half[j];
    }
    lo = glm::min(lo, c - extent);
    hi = glm::max(hi, c + extent);
  }
  const Vec3 s = glm::max(hi - lo, Vec3(kMinInertiaEdge));
  b.unitInertia = Vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y) / 12.0f;
}

void WorldImpl::RebuildDirtyBodies() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (bodies_[i].rigidbody && bodies_[i].shapeDirty) RebuildBody(static_cast<int>(i));
  }
}

// A fresh compound of the body's solid members, with the mass frame redone
// from the object's current pose; velocities are kept.
void WorldImpl::RebuildBody(int slot) {
  BodyRecord& b = bodies_[static_cast<size_t>(slot)];
  const Transform& t = b.rigidbody->transform();
  if (!Finite(t.localToWorldMatrix())) return;  // tried again once the pose is sound
  b.shapeDirty = false;
  RemoveFromWorld(b);
  ComputeMassFrame(b, FrameOf(t));
  const btTransform inverse = BodyPose(b).inverse();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
  b.solidCount = 0;
  for (int m : b.members) {
    ColliderRecord& r = colliders_[static_cast<size_t>(m)];
    r.childIndex = -1;
    if (r.trigger) continue;
    EnsureShape(r, m);
    r.childPose = inverse * PoseOf(pairs_.proxy(m).box);
    compound->addChildShape(r.childPose, r.shape.get());
    r.childIndex = b.solidCount++;
  }
  const btTransform pose = BodyPose(b);
  if (!b.body) {
    b.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, b.motion.get(), probe_.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(slot);
    b.body->setUserIndex2(kBodyObject);
  }
  b.body->setCollisionShape(b.solidCount > 0 ? static_cast<btCollisionShape*>(compound.get()) : probe_.get());
  b.compound = std::move(compound);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.motion->m_graphicsWorldTrans = pose;
  b.written = t.localToWorldMatrix();
  b.syncedStamp = 0;
  ApplyMode(b);
  if (WantsWorld(b)) AddToWorld(b);
}

void WorldImpl::ApplyMode(BodyRecord& b) {
  const Rigidbody& rb = *b.rigidbody;
  b.syncedStamp = 0;
  const bool becameDynamic = b.modeApplied && b.kinematic && !rb.isKinematic;
  b.kinematic = rb.isKinematic;
  b.gravity = rb.useGravity;
  b.mass = std::max(rb.mass, 1e-4f);
  b.drag = std::max(rb.drag, 0.0f);
  b.angularDrag = std::max(rb.angularDrag, 0.0f);
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body.setMassProps(b.mass, Bt(b.unitInertia * b.mass));
    // A transform-driven body has no velocity of its own to keep.
    if (becameDynamic) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  body.forceActivationState(DISABLE_DEACTIVATION);
  body.updateInertiaTensor();
  // No gyroscopic term: a tumbling box keeps its spin as the engines the game
  // was made for let it, and the term is the dearest part of a body's step.
  body.setFlags((body.getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  body.setGravity(b.gravity && !b.kinematic ? Bt(gravity_) : btVector3(0, 0, 0));
  // Damping as a rate per second: Bullet keeps (1 - d)^dt of the velocity.
  body.setDamping(1.0f - std::exp(-b.drag), 1.0f - std::exp(-b.angularDrag));
  b.modeApplied = true;
}

void WorldImpl::AddToWorld(BodyRecord& b) {
  if (b.inWorld) return;
  b.syncedStamp = 0;
  if (b.kinematic) {
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::KinematicFilter, kStaticMask);
  } else {
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                         b.solidCount > 0 ? btBroadphaseProxy::AllFilter : 0);
  }
  b.inWorld = true;
}

void WorldImpl::RemoveFromWorld(BodyRecord& b) {
  if (!b.inWorld) return;
  b.syncedStamp = 0;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Solid colliders on descendants move inside their body (a leaning car body).
void WorldImpl::SyncChildPoses(BodyRecord& b) {
  btTransform inverse;
  bool haveInverse = false;
  bool changed = false;
  for (int m : b.members) {
    ColliderRecord& r = colliders_[static_cast<size_t>(m)];
    if (r.childIndex < 0 || !r.poseDirty) continue;
    if (!haveInverse) {
      inverse = BodyPose(b).inverse();
      haveInverse = true;
    }
    const btTransform rel = inverse * PoseOf(pairs_.proxy(m).box);
    if (ClosePose(rel, r.childPose)) continue;
    r.childPose = rel;
    b.compound->updateChildTransform(r.childIndex, rel, false);
    changed = true;
  }
  if (changed) b.compound->recalculateLocalAabb();
}

void WorldImpl::ApplyPending(BodyRecord& b) {
  Rigidbody& rb = *b.rigidbody;
  if (!rb.pending_) return;
  if (b.kinematic) {
    rb.ClearPending();
    return;
  }
  btRigidBody& body = *b.body;
  if (rb.velocitySet_) body.setLinearVelocity(Bt(rb.velocity_));
  if (rb.angularVelocitySet_) body.setAngularVelocity(Bt(rb.angularVelocity_));
  if (rb.pendingImpulse_ != Vec3(0.0f)) body.applyCentralImpulse(Bt(rb.pendingImpulse_));
  if (rb.pendingVelocityChange_ != Vec3(0.0f)) {
    body.setLinearVelocity(body.getLinearVelocity() + Bt(rb.pendingVelocityChange_));
  }
  if (rb.pendingTorqueImpulse_ != Vec3(0.0f)) {
    body.updateInertiaTensor();
    body.applyTorqueImpulse(Bt(rb.pendingTorqueImpulse_));
  }
  if (rb.pendingAngularChange_ != Vec3(0.0f)) {
    body.setAngularVelocity(body.getAngularVelocity() + Bt(rb.pendingAngularChange_));
  }
  rb.ClearPending();
}

void WorldImpl::SyncBodies() {
  dynamicInWorld_ = 0;
  flying_ = 0;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyRecord& b = bodies_[i];
    if (!b.rigidbody || !b.body) continue;
    Rigidbody& rb = *b.rigidbody;
    if (ModeChanged(b, rb)) {
      RemoveFromWorld(b);
      ApplyMode(b);
      if (WantsWorld(b)) AddToWorld(b);
    }
    // An unchanged stamp means the pose Bullet has is still the transform's.
    // A kinematic body outside the world has no pose there to keep up.
    const bool posed = b.inWorld || !b.kinematic;
    const std::uint64_t stamp = posed ? b.transform->poseStamp() : b.syncedStamp;
    if (stamp != b.syncedStamp) {
      const Mat4& m = b.transform->localToWorldMatrix();
      if (!Finite(m)) {
        // Left where Bullet had it; the collider side warns about the pose.
      } else if (b.kinematic) {
        if (b.inWorld) {
          b.motion->m_graphicsWorldTrans = BodyPose(b);
          b.syncedStamp = stamp;
        }
      } else {
        if (!SameMatrix(m, b.written)) {
          // Game code moved a dynamic body (or its parent): it is placed there.
          const btTransform pose = BodyPose(b);
          b.body->setWorldTransform(pose);
          b.body->setInterpolationWorldTransform(pose);
          b.motion->m_graphicsWorldTrans = pose;
          b.written = m;
        }
        b.syncedStamp = stamp;
      }
    }
    if (b.inWorld && b.solidCount > 0) SyncChildPoses(b);
    ApplyPending(b);
    if (b.inWorld && !b.kinematic) ++dynamicInWorld_;
    if (Flies(b)) ++flying_;
  }
  for (const int slot : posesDirty_) colliders_[static_cast<size_t>(slot)].poseDirty = false;
  posesDirty_.clear();
}

// ---- simulation and write-back ----------------------------------------------------------

// The steps of Bullet's pipeline that concern a body with no contacts:
// gravity, damping, the solver's velocity update, the integration.
void WorldImpl::Fly(BodyRecord& b, float dt) {
  btRigidBody& body = *b.body;
  body.applyGravity();
  body.applyDamping(dt);
  body.setLinearVelocity(body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * dt);
  body.setAngularVelocity(body.getAngularVelocity() + body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt);
  btTransform next;
  body.predictIntegratedTransform(dt, next);
  body.proceedToTransform(next);
  body.clearForces();
}

void WorldImpl::Simulate(float dt) {
  if (flying_ > 0) {
    for (BodyRecord& b : bodies_) {
      if (b.rigidbody && Flies(b)) Fly(b, dt);
    }
  }
  if (dynamicInWorld_ > 0) {
    // One step of exactly dt: no substeps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
    return;
  }
  // Nothing can move: kinematic bodies only take their poses, so that their
  // velocities are sound when a dynamic body appears.
  for (BodyRecord& b : bodies_) {
    if (!b.rigidbody || !b.inWorld) continue;
    b.body->setWorldTransform(b.motion->m_graphicsWorldTrans);
    b.body->setInterpolationWorldTransform(b.motion->m_graphicsWorldTrans);
  }
}

void WorldImpl::WriteBack() {
  writeOrder_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyRecord& b = bodies_[i];
    if (!b.rigidbody || !b.body) continue;
    Rigidbody& rb = *b.rigidbody;
    if (!b.inWorld && !Flies(b)) {
      rb.velocity_ = Vec3(0.0f);
      rb.angularVelocity_ = Vec3(0.0f);
      continue;
    }
    rb.velocity_ = Gl(b.body->getLinearVelocity());
    rb.angularVelocity_ = Gl(b.body->getAngularVelocity());
    if (!b.kinematic) writeOrder_.emplace_back(Depth(rb.transform()), static_cast<int>(i));
  }
  if (writeOrder_.empty()) return;
  // Parents first, so a child body written later keeps its own pose.
  std::sort(writeOrder_.begin(), writeOrder_.end());
  for (const auto& [depth, slot] : writeOrder_) {
    BodyRecord& b = bodies_[static_cast<size_t>(slot)];
    const btTransform& pose = b.body->getWorldTransform();
    const btQuaternion q = pose.getRotation();
    const btVector3 origin = pose.getOrigin() - pose.getBasis() * Bt(b.com);
    b.rigidbody->transform().SetPositionAndRotation(
        Gl(origin), Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                         static_cast<float>(q.z())));
  }
  for (const auto& [depth, slot] : writeOrder_) {
    BodyRecord& b = bodies_[static_cast<size_t>(slot)];
    b.written = b.transform->localToWorldMatrix();
    b.syncedStamp = b.transform->poseStamp();
    if (b.written[3].y < killHeight_) fallen_.push_back(&b.rigidbody->gameObject());
  }
  // The colliders that moved with a written body told of it.
  ScanColliders(false);
}

}  // namespace engine::detail
