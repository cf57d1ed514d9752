#pragma once
// Merges every mesh under its object into one world-space mesh shown by the
// object itself, and switches the children off: one draw instead of many.
// The object is expected at the world origin, unrotated, at unit scale.
#include "platform/core/Component.h"

class MeshCombine : public engine::Component {
 public:
  void Start() override;
};
