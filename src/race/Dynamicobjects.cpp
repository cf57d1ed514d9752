/*
 * Holds a piece of scenery still as a kinematic trigger until a player's car touches it, then
 * hands it to physics and switches it off after a delay. OnEnable puts the waiting state back, so
 * a piece that is switched on again can be hit again.
 */
#include "race/Dynamicobjects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/Camerahandler.h"
#include "race/PathFollower.h"

void Dynamicobjects::FindParts() {
  if (!body) body = gameObject().GetComponent<engine::Rigidbody>();
  if (!collider) collider = gameObject().GetComponent<engine::BoxCollider>();
}

void Dynamicobjects::OnEnable() {
  FindParts();
  if (collider) collider->SetTrigger(true);
  if (body) {
    body->isKinematic = true;
    body->useGravity = false;
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;
  }
}

void Dynamicobjects::OnTriggerEnter(engine::Collider& other) {
  FindParts();
  // The kinematic flag doubles as the "not hit yet" mark: the first hit clears it, so the cars
  // behind add no second throw.
  if (!body || !body->isKinematic || !other.CompareTag("Player")) return;
  engine::Transform* parent = other.transform().parent();
  const PathFollower* car = parent ? parent->gameObject().GetComponent<PathFollower>() : nullptr;
  if (!car) return;

  Camerahandler::camerashakeaction.Invoke();
  body->isKinematic = false;
  body->useGravity = true;
  if (collider) collider->SetTrigger(false);
  const float v = car->speed;
  const engine::Transform& axes = other.transform();
  // Each push grows with the car's speed: at speed 20 it is 20 against the car's forward axis, 20
  // up and between -30 and 30 sideways.
  body->AddForce(-axes.forward() * v, engine::ForceMode::Impulse);
  body->AddForce(axes.up() * v, engine::ForceMode::Impulse);
  body->AddForce(axes.right() * v * engine::Random::Range(-1.5f, 1.5f), engine::ForceMode::Impulse);
  body->AddTorque(axes.forward() * v * 10.0f, engine::ForceMode::Impulse);
  Invoke("Disableitnow", kKnockedLifetime, [this] { Disableitnow(); });
}

void Dynamicobjects::Disableitnow() { gameObject().SetActive(false); }
