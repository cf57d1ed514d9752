#pragma once
// Drops a run of track pieces one after another, paced by the player's
// coaster: one piece each time the train would cover six units at base speed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class Rigidbody;
}

class TrackFallHandler : public engine::Component {
 public:
  // Units of track the train covers, at base speed, between two falling pieces.
  static constexpr float kUnitsPerPiece = 6.0f;

  std::vector<engine::Ref<engine::Rigidbody>> TrackPieces;  // first to last; kinematic until released

  // The sequence; the caller runs it (caller->StartRoutine(handler->Fall_Track(0))).
  // It copies the pieces when it starts, so it never touches this handler later.
  engine::Routine Fall_Track(float delay);
};
