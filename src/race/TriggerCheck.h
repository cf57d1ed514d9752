#pragma once
// One sensor zone of the AI's head car: counts the obstacles inside it and
// raises the matching flag of the steered car.
//
// An obstacle whose collider is switched off or destroyed while inside (the
// player's head car switches off every obstacle it hits) sends no exit, so the
// zone lets it go by itself in its next frame; otherwise the flag would stay
// set and the AI would steer for the rest of the race. For the same reason a
// zone that is switched off lets go of everything it counted.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AIBehavior;
class PathFollower;

enum class e_TriggerCheck { Front = 0, Left = 1, Right = 2, Down = 3 };

class TriggerCheck : public engine::Component {
 public:
  e_TriggerCheck m_TriggerCheck = e_TriggerCheck::Front;
  engine::Ref<AIBehavior> scr_AIBehavior;  // found among the zone's ancestors at start

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Leave(size_t index);
  PathFollower* SteeredCar() const;
  std::vector<engine::Ref<engine::Collider>> inside_;  // counted obstacles, in entry order
};
