/*
 * Runs the trigger objects along the track: what happens when an AI car enters one, and how coins
 * fly to a train with a magnet. Awake subscribes to the actions that name the two cars to follow,
 * and Start caches the race state that Update reads each frame. Trigger entry branches on the
 * object's type, and either acts on this object, raises an action for the race controller or
 * changes the AI's cars directly.
 */
#include "race/CoasterTrigger.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"

using engine::Vec3;

namespace {

// Indexed by Triggertype's value, so the order must match the enum. The bound 10 in NameOf and
// TypeOf is the last index here and has to grow with the list.
const char* const kNames[] = {"Booster", "Coaster", "Camera1",  "Defaultcameraview", "Coin",       "Closecamerview",
                              "Shield",  "Magnet",  "Obstacle", "StopAI",            "FinishEntry"};

// Spherical blend of two points as directions from the world origin, their
// lengths blended linearly; t clamped to 0..1. Between nearby points far from
// the origin it runs almost straight.
Vec3 SlerpPoint(const Vec3& a, const Vec3& b, float t) {
  t = engine::Clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  // A point at the origin has no direction, and dividing by its length would fail.
  if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(a, b, t);
  const Vec3 da = a / la, db = b / lb;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float cosAngle = engine::Clamp(glm::dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  const float length = la + (lb - la) * t;
  // For nearly equal directions the sine below nears zero, so they are blended linearly. From
  // (0,0,100) to (0,0,104) at t = 0.5 the length is 102 and the result (0,0,102).
  if (angle < 1e-5f) return engine::Lerp(da, db, t) * length;
  const float s = std::sin(angle);
  const Vec3 dir = (std::sin((1 - t) * angle) / s) * da + (std::sin(t * angle) / s) * db;
  return glm::normalize(dir) * length;
}

}  // namespace

const char* CoasterTrigger::NameOf(Triggertype type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i <= 10 ? kNames[i] : "";
}

// Matches the exact spelling, case included; `out` is untouched when nothing matches.
bool CoasterTrigger::TypeOf(const std::string& name, Triggertype& out) {
  for (int i = 0; i <= 10; ++i) {
    if (name == kNames[i]) {
      out = static_cast<Triggertype>(i);
      return true;
    }
  }
  return false;
}

void CoasterTrigger::Awake() {
  SetPlayerAction.Add(this, "SetPlayer", [this](engine::GameObject* car) { PlayerObj = car; });
  SetAIAction.Add(this, "SetAI", [this](engine::GameObject* car) { AIObj = car; });
}

// A coin's Update only pulls it to a magnetised train: coins are on the
// frame's Update calls only while a magnet is on, as the race tells them.
void CoasterTrigger::Start() {
  race_ = &Race();
  const bool coin = currenttriggertype == Triggertype::Coin;
  // Asking for the current state covers a magnet already on when this coin starts; the
  // subscription below covers later changes.
  SetRunsUpdate(coin && race_->AnyMagnet());
  if (coin) race_->Magnetchanged.Add(this, "PullWhileMagnet", [this](bool on) { SetRunsUpdate(on); });
}

RaceState& CoasterTrigger::Race() {
  engine::Scene* scene = attached() ? gameObject().scene() : nullptr;
  return scene ? RaceState::Of(*scene) : RaceState::Current();
}

void CoasterTrigger::Disableitnow() { gameObject().SetActive(false); }

// ---- magnet pull ------------------------------------------------------------

void CoasterTrigger::Update() {
  if (currenttriggertype != Triggertype::Coin) return;
  if (race_->IsinMagnet) PullCoin(PlayerObj.get(), _fDist);
  if (race_->IsAI_inMagnet) PullCoin(AIObj.get(), _fDistAI);
}

// Moves the coin a share of the remaining way each frame: at 60 frames per second t is about 0.17,
// so a gap of 1.2 shrinks to about 1.0. From 0.1 seconds per frame on, t is clamped to 1 and the
// coin lands on the car. `measured` is updated even when the car is out of range.
void CoasterTrigger::PullCoin(const engine::GameObject* car, float& measured) {
  if (!car) return;
  const Vec3 coin = transform().position();
  const Vec3 target = car->transform().position();
  measured = glm::distance(coin, target);
  if (measured < kMagnetRange) {
    transform().SetPosition(SlerpPoint(coin, target, engine::Time::deltaTime() * 10));
  }
}

// ---- the AI's head car --------------------------------------------------------

void CoasterTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("AI")) return;
  switch (currenttriggertype) {
    case Triggertype::Obstacle:
      AIObstacleHit(other);
      break;
    case Triggertype::Coaster:
      Playercontroller::AddAITraileraction.Invoke();
      break;
    case Triggertype::Coin:
      gameObject().SetActive(false);
      break;
    case Triggertype::Magnet:
      gameObject().SetActive(false);
      Playercontroller::EnableAIMagnetaction.Invoke();
      break;
    case Triggertype::FinishEntry:
      AIFinishEntry();
      break;
    default:
      break;
  }
}

// Without a shield the hit raises the collapse action. With one, the obstacle is given a body and
// thrown back, up and to a random side in proportion to the car's speed: at 10 the impulses are
// 10, 10 and between -15 and 15.
void CoasterTrigger::AIObstacleHit(engine::Collider& carPart) {
  if (!Race().IsAI_inShield) {
    AIcollapsedaction.Invoke();
    return;
  }
  // The added body doubles as the mark of a flung obstacle, so the train's next cars don't push it
  // again or start a second timer.
  if (gameObject().GetComponent<engine::Rigidbody>()) return;  // already flung
  auto* body = gameObject().AddComponent<engine::Rigidbody>();
  body->isKinematic = false;
  body->useGravity = true;
  // The hit box sits on a child of the car, so the PathFollower is looked up through the parents.
  // If none is found, v is 0 and the obstacle simply falls.
  const PathFollower* car = carPart.gameObject().GetComponentInParent<PathFollower>();
  const float v = car ? car->speed : 0.0f;
  const engine::Transform& axes = carPart.transform();
  body->AddForce(-axes.forward() * v, engine::ForceMode::Impulse);
  body->AddForce(axes.up() * v, engine::ForceMode::Impulse);
  body->AddForce(axes.right() * v * engine::Random::Range(-1.5f, 1.5f), engine::ForceMode::Impulse);
  body->AddTorque(axes.forward() * v * 10.0f, engine::ForceMode::Impulse);
  Invoke("Disableitnow", kFlungLifetime, [this] { Disableitnow(); });
}

void CoasterTrigger::AIFinishEntry() {
  Playercontroller* pc = Race().controller.get();
  if (!pc) return;
  pc->ReachFinishEntry(RaceSide::AI);
  // Sensor zones exist on head cars alone, hence the null test; switching them off stops them
  // reporting obstacles past the finish entry.
  if (PathFollower* head = pc->AIHead(); head && head->_gTriggersObj) head->_gTriggersObj->SetActive(false);
  for (const auto& car : pc->AllAICoasters()) {
    if (!car) continue;
    car->SlowDownAICoaster = true;
    car->FinalRot = _fRotation;
  }
}
