/*
 * Moves the car by distance, not by position: each frame adds speed times frame time and looks up
 * the point on the spline. Without a path, Update does nothing.
 */
#include "race/MenuCoaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/PathCreator.h"

void MenuCoaster::Start() {
  if (!currentpath && gameObject().scene()) currentpath = gameObject().scene()->FindObjectOfType<engine::PathCreator>();
}

void MenuCoaster::Update() {
  if (!currentpath) return;
  const float dt = engine::Time::deltaTime();
  const engine::VertexPath& path = currentpath->path();
  distanceTravelled += _fSpeed * dt;
  auto& t = transform();
  t.SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
  const engine::Quat along = path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction);
  // At 60 frames a second this closes 8/60, about 13 %, of the remaining turn.
  t.SetRotation(engine::Slerp(t.rotation(), along, dt * kTurnRate));
}
