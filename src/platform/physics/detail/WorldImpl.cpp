// Registration, the order of one physics step, trigger dispatch and ray
// casts. The Bullet bodies themselves are kept in WorldBodies.cpp.
#include "platform/physics/detail/WorldImpl.h"

#include <cassert>
#include <cstring>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/LayerMatrix.h"

namespace engine::detail {

namespace {

// Every registration gets a fresh number, so an event queued for a collider
// that left (and perhaps came back) in the meantime can be recognised as stale.
std::uint64_t gLastRegistration = 0;

bool SameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof(Mat4)) == 0; }

// Identifies the chain of transforms from t to its root.
std::size_t ChainKey(const Transform& t) {
  std::size_t key = 0;
  for (const Transform* p = &t; p; p = p->parent()) {
    key = (key * 1000003u) ^ reinterpret_cast<std::uintptr_t>(p);
  }
  return key;
}

void SendTo(GameObject& go, Collider& other, bool enter) {
  const auto& components = go.components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (!go.activeInHierarchy()) return;
    Component* c = components[i].get();
    if (!c->awoken() || c->IsDestroyPending()) continue;
    if (enter) {
      c->OnTriggerEnter(other);
    } else {
      c->OnTriggerExit(other);
    }
  }
}

// The message of one side of a pair: the collider's own object, then the
// object that owns its body.
void SendSide(Collider& self, Collider& other, bool enter) {
  GameObject& own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  GameObject* owner = body ? &body->gameObject() : nullptr;
  SendTo(own, other, enter);
  if (owner && owner != &own) SendTo(*owner, other, enter);
}

}  // namespace

WorldImpl::WorldImpl(PhysicsWorld& owner) : owner_(owner) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Pairs of moved proxies are found once per step, not at every move.
  broadphase_->m_deferedcollide = true;
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  world_->setGravity(btVector3(gravity_.x, gravity_.y, gravity_.z));
  layerFilter_.world = this;
  world_->getPairCache()->setOverlapFilterCallback(&layerFilter_);
  layersSeen_ = LayerMatrix::version();
  probe_ = std::make_unique<btSphereShape>(0.05f);
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
  if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  return !LayerMatrix::Ignored(world->LayerOf(*oa), world->LayerOf(*ob));
}

int WorldImpl::LayerOf(const btCollisionObject& o) const {
  const auto slot = static_cast<size_t>(o.getUserIndex());
  if (o.getUserIndex2() == kBodyObject) {
    return slot < bodies_.size() && bodies_[slot].rigidbody ? bodies_[slot].rigidbody->gameObject().layer : 0;
  }
  return slot < colliders_.size() && colliders_[slot].collider ? colliders_[slot].collider->gameObject().layer : 0;
}

void WorldImpl::RefilterLayers() {
  layersSeen_ = LayerMatrix::version();
  for (ColliderRecord& r : colliders_) {
    if (!r.collider || !r.fixed) continue;
    world_->removeCollisionObject(r.fixed.get());
    world_->addCollisionObject(r.fixed.get(), btBroadphaseProxy::StaticFilter, kStaticMask);
  }
  for (BodyRecord& b : bodies_) {
    if (!b.rigidbody || !b.inWorld) continue;
    RemoveFromWorld(b);
    AddToWorld(b);
  }
}

WorldImpl::~WorldImpl() {
  // Bullet objects leave the world before it goes; components that outlive
  // the world (an object moved to another scene) forget it.
  for (ColliderRecord& r : colliders_) {
    if (!r.collider) continue;
    if (r.fixed) world_->removeCollisionObject(r.fixed.get());
    r.collider->transform().RemoveWatcher(*r.collider);
    r.collider->world_ = nullptr;
    r.collider->slot_ = -1;
    r.collider->registration_ = 0;
  }
  for (BodyRecord& b : bodies_) {
    if (!b.rigidbody) continue;
    RemoveFromWorld(b);
    b.rigidbody->world_ = nullptr;
    b.rigidbody->slot_ = -1;
  }
  bodies_.clear();
  colliders_.clear();
  world_.reset();
}

// ---- registration ------------------------------------------------------------

void WorldImpl::AddCollider(Collider& c) {
  assert(c.world_ == nullptr && "collider registered twice");
  if (c.world_) return;
  if (!scene_) scene_ = c.gameObject().scene();
  int slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = static_cast<int>(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderRecord& r = colliders_[static_cast<size_t>(slot)];
  r = ColliderRecord{};
  r.collider = &c;
  r.transform = &c.transform();
  posesDirty_.push_back(slot);
  r.trigger = c.isTrigger();
  r.local = c.localBox();
  r.chain = ChainKey(c.transform());
  c.transform().AddWatcher(c);
  c.world_ = &owner_;
  c.slot_ = slot;
  c.registration_ = ++gLastRegistration;
  pairs_.Add(slot, c.creationId());
  pairs_.proxy(slot).trigger = r.trigger;
  pairs_.proxy(slot).layer = &c.gameObject().layer;
  RefreshBox(slot, c.transform().localToWorldMatrix());
  ++colliderCount_;
  relinkSlots_.push_back(slot);
}

void WorldImpl::RemoveCollider(Collider& c) {
  const int slot = c.slot_;
  const bool ours = c.world_ == &owner_ && slot >= 0 && static_cast<size_t>(slot) < colliders_.size() &&
                    colliders_[static_cast<size_t>(slot)].collider == &c;
  assert(ours && "collider removed from a world it is not in");
  if (!ours) return;
  ColliderRecord& r = colliders_[static_cast<size_t>(slot)];
  c.transform().RemoveWatcher(c);
  if (r.fixed) world_->removeCollisionObject(r.fixed.get());
  if (r.body >= 0 && r.childIndex >= 0) {
    // Its shape is part of the body's compound: the body leaves the world
    // before the shape goes and is rebuilt at the next step.
    BodyRecord& b = bodies_[static_cast<size_t>(r.body)];
    RemoveFromWorld(b);
    b.shapeDirty = true;
  } else if (r.body >= 0) {
    bodies_[static_cast<size_t>(r.body)].shapeDirty = true;
  }
  // No other collider's body changes: the one it belonged to only loses it.
  if (r.body >= 0) std::erase(bodies_[static_cast<size_t>(r.body)].members, slot);
  r = ColliderRecord{};
  pairs_.Remove(slot);
  freeColliders_.push_back(slot);
  c.world_ = nullptr;
  c.slot_ = -1;
  c.registration_ = 0;
  --colliderCount_;
}

void WorldImpl::NoteChanged(Collider& c) { MarkChanged(static_cast<size_t>(c.slot_)); }

void WorldImpl::MarkChanged(size_t slot) {
  const size_t word = slot / 64;
  if (word >= changed_.size()) changed_.resize(word + 1, 0);
  changed_[word] |= std::uint64_t{1} << (slot % 64);
}

void WorldImpl::AddBody(Rigidbody& rb) {
  assert(rb.world_ == nullptr && "rigidbody registered twice");
  if (rb.world_) return;
  if (!scene_) scene_ = rb.gameObject().scene();
  int slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  BodyRecord& b = bodies_[static_cast<size_t>(slot)];
  b = BodyRecord{};
  b.rigidbody = &rb;
  b.transform = &rb.transform();
  rb.world_ = &owner_;
  rb.slot_ = slot;
  ++bodyCount_;
  // Only colliders on its object and below can take it as their nearest body.
  ListForRelink(rb.transform());
}

void WorldImpl::ListForRelink(const Transform& t) {
  for (const auto& comp : t.gameObject().components()) {
    const auto* c = dynamic_cast<const Collider*>(comp.get());
    if (c && c->world_ == &owner_ && c->slot_ >= 0) relinkSlots_.push_back(c->slot_);
  }
  for (const Transform* child : t.children()) ListForRelink(*child);
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
  const int slot = rb.slot_;
  const bool ours = rb.world_ == &owner_ && slot >= 0 && static_cast<size_t>(slot) < bodies_.size() &&
                    bodies_[static_cast<size_t>(slot)].rigidbody == &rb;
  assert(ours && "rigidbody removed from a world it is not in");
  if (!ours) return;
  BodyRecord& b = bodies_[static_cast<size_t>(slot)];
  RemoveFromWorld(b);
  // Only its members lose their nearest body; they look for the next one up.
  for (int m : b.members) {
    ColliderRecord& r = colliders_[static_cast<size_t>(m)];
    if (!r.collider || r.body != slot) continue;
    r.body = -1;
    r.childIndex = -1;
    pairs_.proxy(m).body = -1;
    relinkSlots_.push_back(m);
  }
  b = BodyRecord{};
  freeBodies_.push_back(slot);
  rb.world_ = nullptr;
  rb.slot_ = -1;
  --bodyCount_;
}

bool WorldImpl::Migrated(Collider& c) {
  Scene* now = c.gameObject().scene();
  if (!now || now == scene_) return false;
  owner_.Remove(c);
  now->Module<PhysicsWorld>().Add(c);
  return true;
}

bool WorldImpl::Migrated(Rigidbody& rb) {
  Scene* now = rb.gameObject().scene();
  if (!now || now == scene_) return false;
  owner_.Remove(rb);
  now->Module<PhysicsWorld>().Add(rb);
  return true;
}

// ---- one step ------------------------------------------------------------------

void WorldImpl::Step(float dt) {
  const bool mayMigrate = Scene::adoptions() != seenAdoptions_;
  seenAdoptions_ = Scene::adoptions();
  if (LayerMatrix::version() != layersSeen_) RefilterLayers();
  ApplyPendingMoves(mayMigrate);
  ScanColliders(mayMigrate);
  if (!relinkSlots_.empty()) RelinkListed();
  SyncFixedColliders();
  RebuildDirtyBodies();
  SyncBodies();
  Simulate(dt);
  WriteBack();
  FindTriggerChanges();
  Dispatch();
  DropFallen();
}

void WorldImpl::ApplyPendingMoves(bool mayMigrate) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* rb = bodies_[i].rigidbody;
    if (!rb || (mayMigrate && Migrated(*rb))) continue;
    if (rb->hasPendingPosition_) {
      rb->transform().SetPosition(rb->pendingPosition_);
      rb->hasPendingPosition_ = false;
    }
    if (rb->hasPendingRotation_) {
      rb->transform().SetRotation(rb->pendingRotation_);
      rb->hasPendingRotation_ = false;
    }
  }
}

// A pose or size that is not finite is left out: the collider keeps its last
// good box, so no NaN reaches the sweep's sort or Bullet's trees. Every
// entry of the object matrix and of the local box reaches the box's centre
// or its half edges (an infinite scale times a zero size is NaN), so those
// six numbers tell.
void WorldImpl::RefreshBox(int slot, const Mat4& m) {
  ColliderRecord& r = colliders_[static_cast<size_t>(slot)];
  Obb box;
  Aabb bounds;
  MakeObbAndBounds(m, r.local.center, r.local.size, box, bounds);
  if (!Finite(box.center) || !Finite(box.half)) {
    if (!r.warnedNonFinite) {
      Log::Warn("collider on '", r.collider->gameObject().name, "' has a non-finite pose or size; it stays where it was");
      r.warnedNonFinite = true;
    }
    return;
  }
  r.warnedNonFinite = false;
  TriggerProxy& p = pairs_.proxy(slot);
  r.matrix = m;
  p.box = box;
  p.bounds = bounds;
  // Only solid colliders have a pose on the Bullet side to keep up.
  if (!r.trigger && !r.poseDirty) {
    r.poseDirty = true;
    posesDirty_.push_back(slot);
  }
}

// Picks up what game code changed since the last step: poses, sizes,
// trigger flags and re-parenting, of the colliders that told of a change.
// Slots are taken in order, as a walk over every collider would meet them.
void WorldImpl::ScanColliders(bool mayMigrate) {
  chainsMayChange_ = Transform::reparentings() != seenReparentings_;
  seenReparentings_ = Transform::reparentings();
  if (mayMigrate) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
      ColliderRecord& r = colliders_[i];
      if (!r.collider || Migrated(*r.collider)) continue;
      MarkChanged(i);
    }
  }
  for (size_t word = 0; word < changed_.size(); ++word) {
    for (std::uint64_t bits = std::exchange(changed_[word], 0); bits != 0; bits &= bits - 1) {
      Review(static_cast<int>(word * 64 + static_cast<size_t>(__builtin_ctzll(bits))));
    }
  }
}

void WorldImpl::Review(int slot) {
  ColliderRecord& r = colliders_[static_cast<size_t>(slot)];
  if (!r.collider) return;
  Collider& c = *r.collider;
  if (c.isTrigger() != r.trigger) relinkSlots_.push_back(slot);
  const LocalBox local = c.localBox();
  const bool boxChanged = local.center != r.local.center || local.size != r.local.size;
  // An unchanged pose stamp means neither a move nor a new parent since the last look.
  const std::uint64_t stamp = r.transform->poseStamp();
  if (!boxChanged && stamp == r.poseStamp) return;
  r.poseStamp = stamp;
  if (chainsMayChange_) {
    const std::size_t chain = ChainKey(*r.transform);
    if (chain != r.chain) {
      r.chain = chain;
      relinkSlots_.push_back(slot);
    }
  }
  const Mat4& m = r.transform->localToWorldMatrix();
  if (boxChanged) {
    r.local = local;
    RefreshBox(slot, m);
  } else if (!SameMatrix(m, r.matrix)) {
    RefreshBox(slot, m);
  }
}

int WorldImpl::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->world_ == &owner_ && rb->slot_ >= 0 && !rb->IsDestroyPending()) return rb->slot_;
    }
  }
  return -1;
}

// Gives a collider to its nearest body (or none): its trigger flag, its body
// and, for a solid collider without a body, its fixed Bullet object.
void WorldImpl::Link(int slot, int body) {
  ColliderRecord& r = colliders_[static_cast<size_t>(slot)];
  const bool trigger = r.collider->isTrigger();
  if (body != r.body || trigger != r.trigger) {
    if (r.body >= 0) bodies_[static_cast<size_t>(r.body)].shapeDirty = true;
    if (body >= 0) bodies_[static_cast<size_t>(body)].shapeDirty = true;
    r.body = body;
    r.trigger = trigger;
    r.childIndex = -1;
    r.poseDirty = true;
    posesDirty_.push_back(slot);
    TriggerProxy& p = pairs_.proxy(slot);
    p.body = body;
    p.trigger = trigger;
  }
  SetFixed(r, slot, body < 0 && !trigger);
}

// Links the colliders that arrived, were re-parented, changed their trigger
// flag or whose nearest body may have changed; members stay in slot order.
void WorldImpl::RelinkListed() {
  std::sort(relinkSlots_.begin(), relinkSlots_.end());
  relinkSlots_.erase(std::unique(relinkSlots_.begin(), relinkSlots_.end()), relinkSlots_.end());
  for (const int slot : relinkSlots_) {
    ColliderRecord& r = colliders_[static_cast<size_t>(slot)];
    if (!r.collider) continue;
    const int before = r.body;
    const int body = FindBody(*r.collider);
    if (before >= 0 && before != body) std::erase(bodies_[static_cast<size_t>(before)].members, slot);
    Link(slot, body);
    if (body >= 0) {
      std::vector<int>& members = bodies_[static_cast<size_t>(body)].members;
      const auto at = std::lower_bound(members.begin(), members.end(), slot);
      if (at == members.end() || *at != slot) members.insert(at, slot);
    }
  }
  relinkSlots_.clear();
}

void WorldImpl::FindTriggerChanges() {
  pairs_.Update(entered_, exited_);
  events_.clear();
  auto queue = [this](const ColliderPair& p, bool enter) {
    Collider* a = colliders_[static_cast<size_t>(p.slotLo)].collider;
    Collider* b = colliders_[static_cast<size_t>(p.slotHi)].collider;
    events_.push_back({a, a->registration_, b, b->registration_, enter});
  };
  for (const ColliderPair& p : exited_) queue(p, false);
  for (const ColliderPair& p : entered_) queue(p, true);
}

// Handlers may switch colliders off, deactivate objects or add bodies. An
// event whose collider left before its turn is skipped; once an event has
// begun both sides hear it, except objects a handler deactivated.
void WorldImpl::Dispatch() {
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    if (e.a->registration_ != e.regA || e.b->registration_ != e.regB) continue;
    SendSide(*e.a, *e.b, e.enter);
    SendSide(*e.b, *e.a, e.enter);
  }
  events_.clear();
}

// The body may have been switched off or made kinematic by a handler since;
// what still falls goes with its object.
void WorldImpl::DropFallen() {
  for (GameObject* go : fallen_) {
    const Rigidbody* rb = go->GetComponent<Rigidbody>();
    if (!go->activeSelf() || !rb || rb->isKinematic || go->IsDestroyPending()) continue;
    if (go->transform().position().y < killHeight_) go->SetActive(false);
  }
  fallen_.clear();
}

// ---- queries ----------------------------------------------------------------------

bool WorldImpl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        bool hitTriggers, int layerMask) const {
  hit = RaycastHit{};
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance >= 0)) return false;
  const Vec3 dir = direction / len;
  float best = maxDistance;
  for (const ColliderRecord& r : colliders_) {
    if (!r.collider) continue;
    Collider& c = *r.collider;
    if (!hitTriggers && c.isTrigger()) continue;
    const int layer = c.gameObject().layer;
    if (layer >= 0 && layer < 32 && (layerMask & (1 << layer)) == 0) continue;
    const LocalBox local = c.localBox();
    const Obb box = MakeObb(c.transform().localToWorldMatrix(), local.center, local.size);
    float distance;
    Vec3 normal;
    if (!RayHit(box, origin, dir, best, distance, normal)) continue;
    if (hit.collider && distance >= best) continue;
    best = distance;
    hit.collider = &c;
    hit.distance = distance;
    hit.normal = normal;
    hit.point = origin + dir * distance;
  }
  return hit.collider != nullptr;
}

void WorldImpl::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(btVector3(g.x, g.y, g.z));
  for (BodyRecord& b : bodies_) b.modeApplied = false;
}

}  // namespace engine::detail
