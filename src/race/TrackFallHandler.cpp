#include "race/TrackFallHandler.h"

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "race/Playercontroller.h"

engine::Routine TrackFallHandler::Fall_Track(float delay) {
  // Everything the sequence needs is read now: it runs on the caller and may
  // outlive this handler.
  const std::vector<engine::Ref<engine::Rigidbody>> pieces = TrackPieces;
  const Playercontroller* race = Playercontroller::currentpathfollower.get();
  const float baseSpeed = race ? race->speed() : 0.0f;
  if (delay > 0) co_await engine::Wait(delay);
  if (baseSpeed <= 0) {
    // Without a pace the pieces would hang forever between releases; the track stays whole.
    engine::Log::Warn("track fall: no base speed of the player's train, nothing falls");
    co_return;
  }
  const float interval = kUnitsPerPiece / baseSpeed;
  for (const auto& piece : pieces) {
    if (engine::Rigidbody* body = piece.get()) {
      body->isKinematic = false;
      body->useGravity = true;
    }
    co_await engine::Wait(interval);
  }
}
