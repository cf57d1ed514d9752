#pragma once
// A box collider: a solid box, or a trigger volume with isTrigger. Centre and
// size are in the object's local space and scale with its transform; changes
// take effect at the next physics step.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Centre of the box in local space; (0, 0, 0).
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& c);
  // Edge lengths in local space (before scale); (1, 1, 1).
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& s);

  LocalBox localBox() const override { return {center_, size_}; }

 private:
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
