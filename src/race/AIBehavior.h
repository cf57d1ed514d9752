#pragma once
// Steers the AI's head car away from what its sensor zones see, by adding to
// its lean. Enabled only on the AI's head car.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class PathFollower;

class AIBehavior : public engine::Component {
 public:
  // Seconds of all-clear sensors after which the car straightens out.
  static constexpr float kStraightenAfter = 1.0f;

  engine::Ref<PathFollower> _parthObj;  // the AI head car it steers
  float _rotval = 0;  // steering value accumulated over the race; never reset
  float Timer = 0;    // seconds since the last steering step

  void Update() override;
  void ResetCoasterRotation();  // the steered car's lean back to 0
};
