#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// The world pose is cached and recomputed when this transform or an ancestor moves.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Hears that a watched transform's world pose may have changed: its own move,
// an ancestor's or a new parent. Told at once, during the change; it must not
// move transforms or add and remove watchers from there.
class PoseWatcher {
 public:
  virtual void OnPoseMoved() = 0;

 protected:
  ~PoseWatcher() = default;

 private:
  friend class Transform;
  PoseWatcher* nextWatcher_ = nullptr;
};

class Transform {
 public:
  // The owner is set by the GameObject that takes this transform.
  explicit Transform(GameObject* owner = nullptr) : owner_(owner) {}
  virtual ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose, relative to the parent (world pose for a root).
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(Euler(deg)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(Euler(deg)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  // World axes of this transform.
  Vec3 forward() const { return rotation() * kVecForward; }
  Vec3 up() const { return rotation() * kVecUp; }
  Vec3 right() const { return rotation() * kVecRight; }

  const Mat4& localToWorldMatrix() const;
  // A UI rect (RectTransform) rather than a plain transform.
  bool isRect() const { return isRect_; }
  // Changes whenever this transform's world pose may have changed (its own
  // move, an ancestor's, a new parent) since the pose was last computed;
  // equal stamps mean the same pose. Note it with the matrix: a stamp read
  // from a stale transform stays put through its next moves.
  std::uint64_t poseStamp() const { return poseStamp_; }
  // A watcher hears of every later pose change until removed; it must be
  // removed before it or this transform goes.
  void AddWatcher(PoseWatcher& w);
  void RemoveWatcher(PoseWatcher& w);
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;

  // Moves by delta, in this transform's own axes (Self) or world axes.
  void Translate(const Vec3& delta, Space space = Space::Self);
  // Rotates by Euler angles in degrees, about own axes (Self) or world axes.
  void Rotate(const Vec3& eulerDeg, Space space = Space::Self);
  void Rotate(const Vec3& axis, float angleDeg, Space space = Space::Self);
  // Turns so that forward points at target, up as close to worldUp as possible.
  void LookAt(const Vec3& target, const Vec3& worldUp = kVecUp);

  // Hierarchy. With worldPositionStays the world pose is kept across the change.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Counts SetParent calls that moved a transform, in every scene: while it
  // stands still no existing transform has a new chain of ancestors.
  static std::uint64_t reparentings() { return reparentings_; }
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or a path of names joined by '/'; nullptr when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

 protected:
  void MarkDirty();
  bool isRect_ = false;  // set by RectTransform
  // Called when this transform or an ancestor changed; RectTransform hooks it
  // (only transforms with isRect_ set hear it).
  virtual void OnPoseChanged() {}

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();

  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = kQuatIdentity;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  PoseWatcher* watchers_ = nullptr;
  mutable Mat4 world_{1.0f};
  mutable Mat4 inverse_{1.0f};  // inverse of world_ while inverseValid_
  mutable bool inverseValid_ = false;
  mutable Quat worldRotation_ = kQuatIdentity;
  // Each flag, once set on a transform, is set on all its descendants too.
  mutable bool dirty_ = true;          // world_ is stale
  mutable bool rotationDirty_ = true;  // worldRotation_ is stale
  // The children whose matrix or rotation was computed since they were
  // attached: every child that is not fully stale is among them, and
  // MarkDirty walks only these.
  mutable std::vector<Transform*> freshChildren_;
  mutable bool listedFresh_ = false;  // on the parent's freshChildren_
  // Lists this transform with its parent as its pose is computed.
  void ListFresh() const;
  std::uint64_t poseStamp_ = NextPoseStamp();
  static inline std::uint64_t reparentings_ = 0;
  static std::uint64_t NextPoseStamp() {
    static std::uint64_t last = 0;
    return ++last;
  }
};

}  // namespace engine
