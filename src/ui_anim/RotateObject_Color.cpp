/*
 * Each enabling looks the body up again; Update works out the frame's share of the spin and gives
 * it to TurnBody, or to the transform when there is no body.
 */
#include "ui_anim/RotateObject_Color.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void RotateObject_Color::OnEnable() {
  childRB = gameObject().GetComponentInChildren<engine::Rigidbody>();
  hasRequest_ = false;
}

void RotateObject_Color::Update() {
  const engine::Vec3 degrees = rotation * engine::Time::deltaTime();
  if (engine::Rigidbody* body = childRB.get()) TurnBody(*body, degrees);
  else transform().Rotate(degrees, space);
}

void RotateObject_Color::TurnBody(engine::Rigidbody& body, const engine::Vec3& degrees) {
  const engine::Quat current = body.transform().rotation();
  // An unchanged pose means the last request is still pending: two 3-degree frames before a
  // physics step ask for 3, then 6.
  const engine::Quat base = hasRequest_ && current == seen_ ? requested_ : current;
  requested_ = base * engine::Euler(degrees);
  seen_ = current;
  hasRequest_ = true;
  body.MoveRotation(requested_);
}
