#pragma once
// One car of a decorative train on the menu's show loop: it runs along a
// spline at a steady speed and turns with it, like a race car without lean.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/spline/EndOfPathInstruction.h"

namespace engine {
class PathCreator;
}

class MenuCoaster : public engine::Component {
 public:
  // Rotations toward the spline's frame blend at this many per second of frame time.
  static constexpr float kTurnRate = 8.0f;

  // The spline the car runs on; the scene's first spline when left empty.
  engine::Ref<engine::PathCreator> currentpath;
  float _fSpeed = 10;              // units per second
  float distanceTravelled = 0;     // units along the spline
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;

  void Start() override;
  void Update() override;
};
