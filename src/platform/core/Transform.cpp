#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {

// Rotations are kept unit length. One that already is, to within float
// rounding of a product or a blend, is kept as it is: no square root.
Quat Unit(const Quat& q) {
  const float n = glm::dot(q, q);
  if (std::fabs(n - 1) < 1e-6f) return q;
  return glm::normalize(q);
}

// A point given in the frame of the affine matrix p, in the space p maps to;
// the matrix's position column and a stale transform's position alike.
Vec4 PlacedBy(const Mat4& p, const Vec3& local) { return p[0] * local.x + p[1] * local.y + p[2] * local.z + p[3]; }

}  // namespace

Transform::~Transform() = default;

// A dirty transform's descendants are dirty too (a child's world pose is only
// ever computed through its parent's), so the walk stops at the first one
// whose matrix and rotation are both stale already. It visits only the
// children whose pose was ever computed (freshChildren_): a car's lamp,
// shield and effects, never looked at in a headless race, are not walked
// every frame.
//
// Stamps and watchers rely on the same rule: a fully stale transform took a
// new stamp and told its watchers when it went stale, and so did its
// descendants; until its pose is computed again nobody can have seen it
// since, so a further move needs neither.
void Transform::MarkDirty() {
  if (isRect_) OnPoseChanged();
  if (dirty_ && rotationDirty_) return;
  poseStamp_ = NextPoseStamp();
  for (PoseWatcher* w = watchers_; w; w = w->nextWatcher_) w->OnPoseMoved();
  dirty_ = true;
  rotationDirty_ = true;
  for (size_t i = 0; i < freshChildren_.size(); ++i) freshChildren_[i]->MarkDirty();
}

void Transform::ListFresh() const {
  if (listedFresh_ || !parent_) return;
  listedFresh_ = true;
  parent_->freshChildren_.push_back(const_cast<Transform*>(this));
}

void Transform::AddWatcher(PoseWatcher& w) {
  // A change below a stale ancestor is only passed down while this matrix is
  // fresh (see MarkDirty).
  localToWorldMatrix();
  w.nextWatcher_ = watchers_;
  watchers_ = &w;
}

void Transform::RemoveWatcher(PoseWatcher& w) {
  for (PoseWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
    if (*link == &w) {
      *link = w.nextWatcher_;
      w.nextWatcher_ = nullptr;
      return;
    }
  }
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = Unit(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

// Every transform matrix is affine (bottom row 0 0 0 1), so the products
// skip the terms that would only add zeros.
const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Vec3 x = r[0] * localScale_.x;
    const Vec3 y = r[1] * localScale_.y;
    const Vec3 z = r[2] * localScale_.z;
    if (parent_) {
      const Mat4& p = parent_->localToWorldMatrix();
      world_[0] = p[0] * x.x + p[1] * x.y + p[2] * x.z;
      world_[1] = p[0] * y.x + p[1] * y.y + p[2] * y.z;
      world_[2] = p[0] * z.x + p[1] * z.y + p[2] * z.z;
      world_[3] = PlacedBy(p, localPosition_);
    } else {
      world_[0] = Vec4(x, 0.0f);
      world_[1] = Vec4(y, 0.0f);
      world_[2] = Vec4(z, 0.0f);
      world_[3] = Vec4(localPosition_, 1.0f);
    }
    ListFresh();
    dirty_ = false;
    inverseValid_ = false;
  }
  return world_;
}

// Kept until the matrix is next recomputed: children placed in a still parent
// reuse it.
Mat4 Transform::worldToLocalMatrix() const {
  const Mat4& m = localToWorldMatrix();
  if (!inverseValid_) {
    inverse_ = glm::inverse(m);
    inverseValid_ = true;
  }
  return inverse_;
}

// A stale transform's position needs only its parent's matrix: the same
// numbers as the matrix's last column, without working out the rest of it.
Vec3 Transform::position() const {
  if (!dirty_) return Vec3(world_[3]);
  if (!parent_) return localPosition_;
  return Vec3(PlacedBy(parent_->localToWorldMatrix(), localPosition_));
}

// Cached like the matrix; the same product of the chain as computing it afresh.
Quat Transform::rotation() const {
  if (rotationDirty_) {
    ListFresh();
    worldRotation_ = parent_ ? Unit(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// The same local pose as SetPosition then SetRotation (neither depends on the
// other), marked once.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  localPosition_ = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p;
  localRotation_ = Unit(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vec3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    SetPosition(position() + rotation() * delta);
  }
}

void Transform::Rotate(const Vec3& eulerDeg, Space space) {
  const Quat r = Euler(eulerDeg);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::Rotate(const Vec3& axis, float angleDeg, Space space) {
  const Quat r = AngleAxis(angleDeg, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 d = target - position();
  if (glm::length(d) < 1e-8f) return;
  SetRotation(LookRotation(d, worldUp));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  if (listedFresh_) std::erase(parent_->freshChildren_, this);
  listedFresh_ = false;
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  ++reparentings_;
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  GameObject& go = gameObject();
  const bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = newParent;
  if (Scene* s = go.scene()) s->OnReparent(go, wasRoot);
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.0f);
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z);
    MarkDirty();
    SetRotation(wr);
    SetPosition(wp);
  } else {
    MarkDirty();
  }
  go.RefreshActiveInHierarchy();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject().name == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject().scene() ? gameObject().scene()->RootIndex(gameObject()) : 0;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
