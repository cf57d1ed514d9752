#pragma once
// A box collider: a solid box, or a trigger volume with isTrigger. Centre and
// size are in the object's local space and scale with its transform; changes
// take effect at the next physics step.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Centre of the box in local space; (0, 0, 0).
  Vec3 center{0, 0, 0};
  // Edge lengths in local space (before scale); (1, 1, 1).
  Vec3 size{1, 1, 1};

  LocalBox localBox() const override { return {center, size}; }
};

}  // namespace engine
