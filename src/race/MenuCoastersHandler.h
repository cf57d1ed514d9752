#pragma once
// Lines up a decorative menu train: car i starts _fOffset × i behind the
// head, and every car runs at the same speed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class MenuCoaster;

class MenuCoastersHandler : public engine::Component {
 public:
  std::vector<engine::Ref<MenuCoaster>> Allcoasters;  // head car first
  float _fSpeed = 10;     // units per second, for every car
  float _fOffset = 0.75f; // units between consecutive cars

  void Start() override;
};
