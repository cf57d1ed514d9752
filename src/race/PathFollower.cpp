#include "race/PathFollower.h"

// Sections: lifecycle | movement and lean | shield and ghost | collapse and
// reset | what the car meets on the track

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/spline/PathCreator.h"
#include "race/Camerahandler.h"
#include "race/CoasterTrigger.h"
#include "race/FinishPointHandler.h"
#include "race/GameManager.h"
#include "race/HelpHandler.h"
#include "race/HelpVolume.h"
#include "race/Pathhandler.h"
#include "race/Playercontroller.h"
#include "race/SoundManager.h"
#include "race/TrackFallHandler.h"
#include "race/UImanager.h"
#include "race/SceneNames.h"

using engine::Quat;
using engine::Vec3;

namespace {

// Rotations toward the spline's frame blend at this many per second of frame time.
constexpr float kTurnRate = 8.0f;

// Impulses of a collapse, newton seconds along the named axes.
constexpr float kRiderSideImpulse = 2.0f;
constexpr float kRiderUpImpulse = 5.0f;
constexpr float kRiderForwardImpulse = 4.0f;
constexpr float kCarUpImpulse = 10.0f;

// Sound effects of the track's pickups and hits.

// An obstacle hit under the shield flies off: impulses per unit of the car's speed.
constexpr float kFlingSideMax = 1.5f;
constexpr float kFlingSpin = 10.0f;

// The tutorial level takes its finish lean from the finish-entry volume.

void SetBodyThrown(engine::Rigidbody* body, bool thrown) {
  if (!body) return;
  body->isKinematic = !thrown;
  body->useGravity = thrown;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------

void PathFollower::Start() {
  if (trackPath) trackPath->pathUpdated.Add(this, "OnPathChanged", [this] { OnPathChanged(); });
  Initialcharapositions.clear();
  Initialchararptations.clear();
  for (const auto& rider : characters) {
    const bool present = static_cast<bool>(rider);
    Initialcharapositions.push_back(present ? rider->transform().localPosition() : Vec3(0));
    Initialchararptations.push_back(present ? rider->transform().localEulerAngles() : Vec3(0));
  }
  RaceState& race = Race();
  race.Stopcoaster = race.SlowDownCoaster = race.SlowAI = race.StopAI = false;
  if (auto* light = gameObject().GetComponentInChildren<engine::Light>(true)) {
    _gLight = &light->gameObject();
    if (Is_AICoaster) _gLight->SetActive(false);
  }
}

void PathFollower::Update() {
  if (isdestroyed) return;
  FollowPath(engine::Time::deltaTime());
  if (!Mainchildobj) return;
  if (Is_AICoaster) {
    LeanAICar();
  } else if (CanPlayerMove()) {
    LeanPlayerCar();
  }
}

void PathFollower::LateUpdate() {
  if (Ismaster || isdestroyed || !trackPath) return;
  if (!Root || !RootDummy || !CurrentLookAtObj) return;
  Root->transform().SetLocalRotation(AimDummy());
}

// Points the dummy at the car in front and returns the turn about up by the
// yaw of its local rotation. Worked in the dummy's parent frame: a rotation
// that points forward along a local direction has that direction's heading
// as its yaw, whatever its up, so the yaw is read off the direction itself
// (except straight up or down, where the rotation decides).
Quat PathFollower::AimDummy() {
  engine::Transform& dummy = RootDummy->transform();
  const Vec3 toAhead = CurrentLookAtObj->transform().position() - dummy.position();
  const float distance = glm::length(toAhead);
  if (distance >= 1e-8f) {  // as LookAt: too close, no turn
    // World rotations are kept of unit length: the inverse is the conjugate.
    const Quat toLocal = dummy.parent() ? glm::conjugate(dummy.parent()->rotation()) : engine::kQuatIdentity;
    const Vec3 local = toLocal * toAhead;
    dummy.SetLocalRotation(engine::LookRotation(local, toLocal * engine::kVecUp));
    if (std::fabs(local.y) < engine::kEulerLockSine * distance) return engine::YawRotation(local);
  }
  return engine::Euler(0, engine::EulerAngleY(dummy.localRotation()), 0);
}

// ---- movement and lean --------------------------------------------------------------

void PathFollower::FollowPath(float dt) {
  if (!trackPath) return;
  const engine::VertexPath& path = trackPath->path();
  distanceTravelled += speed * dt;
  auto& t = transform();
  const Vec3 at = path.GetPointAtDistance(distanceTravelled, endOfPathInstruction);
  const Quat along = path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction);
  t.SetPositionAndRotation(at, engine::Slerp(t.rotation(), along, dt * kTurnRate));
}

// The player's head car leans about its backward axis, the AI's about its
// forward axis: the same positive angle leans them to opposite sides.
void PathFollower::LeanPlayerCar() {
  if (Ismaster) {
    const Quat target = Race().SlowDownCoaster ? engine::AngleAxis(FinalRot, engine::kVecForward)
                                        : engine::AngleAxis(changevalue, -engine::kVecForward);
    BlendBody(target, kHeadLeanBlend);
  } else if (Mastercoaster) {
    BlendBody(Mastercoaster->transform().localRotation(), kTrailerLeanBlend);
  }
}

void PathFollower::LeanAICar() {
  Race().SlowAI = SlowDownAICoaster;
  if (Ismaster) {
    const float angle = SlowDownAICoaster ? FinalRot : changevalue;
    BlendBody(engine::AngleAxis(angle, engine::kVecForward), kHeadLeanBlend);
  } else if (Mastercoaster) {
    BlendBody(Mastercoaster->transform().localRotation(),
              SlowDownAICoaster ? kSlowTrailerLeanBlend : kTrailerLeanBlend);
  }
}

void PathFollower::BlendBody(const Quat& target, float factor) {
  auto& body = Mainchildobj->transform();
  body.SetLocalRotation(engine::Slerp(body.localRotation(), target, factor));
}

RaceState& PathFollower::ResolveRace() {
  engine::Scene* scene = attached() ? gameObject().scene() : nullptr;
  race_ = scene ? &RaceState::Of(*scene) : &RaceState::Current();
  return *race_;
}

bool PathFollower::CanPlayerMove() {
  const Playercontroller* race = Race().controller.get();
  return race && race->_canPlayerMove();
}

void PathFollower::OnPathChanged() {
  if (!trackPath) return;
  distanceTravelled = trackPath->path().GetClosestDistanceAlongPath(transform().position());
}

void PathFollower::Changerotation(float value) { changevalue = value; }

void PathFollower::AIChangerotation(float value) { changevalue += value; }

// ---- shield and ghost -------------------------------------------------------------------

void PathFollower::EnableShield() {
  if (_gShieldObj) _gShieldObj->SetActive(true);
  const Playercontroller* race = Race().controller.get();
  const float duration = race ? race->_fShieldDuration : kDefaultShieldDuration;
  Invoke("DisableShield", duration, [this] { DisableShield(); });
}

void PathFollower::DisableShield() {
  if (_gShieldObj) _gShieldObj->SetActive(false);
}

// The AI's shield looks and lasts the same; it also ends through DisableShield.
void PathFollower::EnableAIShield() { EnableShield(); }

void PathFollower::DisableAIShield() { DisableShield(); }

void PathFollower::EnableGhost(bool status) {
  if (!GameManager::InGamePlay()) return;
  if (GhostShader) GhostShader->SetActive(status);
  if (NormalShader) NormalShader->SetActive(!status);
}

// ---- collapse and reset ---------------------------------------------------------------------

// A car already thrown is not thrown again: a second scheduled reset would
// park the car after the race controller has put it back on the track.
void PathFollower::Collapsecoaster() {
  if (isdestroyed) return;
  isdestroyed = true;
  for (size_t i = 0; i < characters.size(); ++i) {
    if (characters[i]) ThrowRider(*characters[i], i == 0 ? 1.0f : -1.0f);
  }
  auto* body = gameObject().GetComponent<engine::Rigidbody>();
  SetBodyThrown(body, true);
  if (auto* shell = gameObject().GetComponent<engine::BoxCollider>()) shell->SetEnabled(true);
  if (body) body->AddForce(transform().up() * kCarUpImpulse, engine::ForceMode::Impulse);
  Invoke("Resetcoaster", kResetDelay, [this] { Resetcoaster(); });
}

// side: +1 throws the rider to its right, -1 to its left.
void PathFollower::ThrowRider(engine::Animator& rider, float side) {
  rider.SetEnabled(false);
  engine::GameObject& go = rider.gameObject();
  auto* body = go.GetComponent<engine::Rigidbody>();
  if (!body) body = go.AddComponent<engine::Rigidbody>();
  SetBodyThrown(body, true);
  const auto& t = go.transform();
  body->AddForce(t.right() * (kRiderSideImpulse * side), engine::ForceMode::Impulse);
  body->AddForce(t.up() * kRiderUpImpulse, engine::ForceMode::Impulse);
  body->AddForce(t.forward() * kRiderForwardImpulse, engine::ForceMode::Impulse);
}

void PathFollower::Resetcoaster() {
  isdestroyed = false;
  transform().SetPositionAndRotation(Vec3(0), engine::kQuatIdentity);
  SetBodyThrown(gameObject().GetComponent<engine::Rigidbody>(), false);
  if (auto* shell = gameObject().GetComponent<engine::BoxCollider>()) shell->SetEnabled(false);
  for (size_t i = 0; i < characters.size(); ++i) RestoreRider(i);
  distanceTravelled = 0;
  gameObject().SetActive(false);
}

void PathFollower::RestoreRider(size_t index) {
  engine::Animator* rider = characters[index].get();
  if (!rider) return;
  engine::GameObject& go = rider->gameObject();
  if (auto* body = go.GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  if (index < Initialcharapositions.size()) go.transform().SetLocalPosition(Initialcharapositions[index]);
  if (index < Initialchararptations.size()) go.transform().SetLocalEulerAngles(Initialchararptations[index]);
  rider->SetEnabled(true);
}

// ---- what the car meets on the track ------------------------------------------------------

void PathFollower::OnTriggerEnter(engine::Collider& other) {
  if (Is_AICoaster) {
    AICarMeets(other);
  } else if (Ismaster) {
    PlayerHeadMeets(other);
  }
}

void PathFollower::OnTriggerExit(engine::Collider& other) {
  if (!Is_AICoaster || !other.CompareTag("Player")) return;
  if (Playercontroller* race = Race().controller.get()) race->EnableGhost(false);
}

// The checks run one after another on the same volume, each when it applies.
void PathFollower::PlayerHeadMeets(engine::Collider& volume) {
  engine::GameObject& go = volume.gameObject();
  MeetsTutorialVolume(go);
  if (go.CompareTag("Obstacle")) MeetsObstacle(volume);
  if (go.CompareTag("Finish")) MeetsFinish();
  if (go.CompareTag("Finish_Entry")) MeetsFinishEntry(go);
  if (auto* trigger = go.GetComponent<CoasterTrigger>()) MeetsTriggerKind(*trigger, volume);
}

void PathFollower::MeetsTutorialVolume(engine::GameObject& volume) {
  Playercontroller* race = Race().controller.get();
  HelpHandler* help = HelpHandler::Instance.get();
  bool used = true;
  if (volume.CompareTag("StopIntro")) {
    if (race) race->EndIntro();
  } else if (volume.CompareTag("EnablGame")) {
    if (race) race->SetInputrestriction(false);
  } else if (const auto* hint = volume.GetComponent<HelpVolume>()) {
    OpenHint(hint->hint, help, race);
  } else {
    used = false;
  }
  if (used) volume.SetActive(false);
}

void PathFollower::OpenHint(Helphint hint, HelpHandler* help, Playercontroller* race) {
  switch (hint) {
    case Helphint::Drag:
      if (help) help->Help_Drag(true);
      if (race) race->SetInputrestriction(false);
      break;
    case Helphint::Obstacle:
      if (help) help->Help_Obstacle(true);
      break;
    case Helphint::CoasterAdd:
      if (help) help->Help_AddCoaster(true);
      break;
    case Helphint::Booster:
      if (help) help->Help_Booster(true);
      break;
    case Helphint::Shield:
      if (help) help->Help_Shield(true);
      break;
    case Helphint::Magnet:
      if (help) help->Help_Magnet(true);
      break;
  }
}

// Shielded, the obstacle flies off along its own axes and costs no car;
// otherwise the race knocks a car off. Either way it hits only once.
void PathFollower::MeetsObstacle(engine::Collider& obstacle) {
  SoundManager::Play(SoundEffect::ObstacleHit);
  if (Race().IsinShield) {
    Camerahandler::camerashakeaction.Invoke();
    engine::GameObject& go = obstacle.gameObject();
    auto* body = go.GetComponent<engine::Rigidbody>();
    if (!body) body = go.AddComponent<engine::Rigidbody>();
    SetBodyThrown(body, true);
    const auto& axes = go.transform();
    const float v = speed;
    body->AddForce(-axes.forward() * v, engine::ForceMode::Impulse);
    body->AddForce(axes.up() * v, engine::ForceMode::Impulse);
    body->AddForce(axes.right() * (v * engine::Random::Range(-kFlingSideMax, kFlingSideMax)),
                   engine::ForceMode::Impulse);
    body->AddTorque(axes.forward() * (v * kFlingSpin), engine::ForceMode::Impulse);
  } else {
    Mastercollapsedaction.Invoke();
  }
  obstacle.SetEnabled(false);
}

void PathFollower::MeetsFinish() {
  if (Playercontroller* race = Race().controller.get()) race->ReachFinish(RaceSide::Player);
  GameManager* state = GameManager::Instance.get();
  if (HelpHandler::Instance && state && !state->IsFinishChecked) {
    state->IsFinishChecked = true;
    HelpHandler::Instance->ShowChestBox();
  }
}

void PathFollower::MeetsFinishEntry(engine::GameObject& volume) {
  Playercontroller* race = Race().controller.get();
  if (race) race->ReachFinishEntry(RaceSide::Player);
  if (gameObject().scene() && gameObject().scene()->name() == scene_names::kTutorial) {
    if (auto* trigger = volume.GetComponent<CoasterTrigger>()) FinalRot = trigger->_fRotation;
  } else {
    Pathhandler* track = race ? race->_path() : nullptr;
    if (!track && gameObject().scene()) track = gameObject().scene()->FindObjectOfType<Pathhandler>();
    if (track) FinalRot = track->_fFinalangle;
  }
  if (FinishPointHandler::Instance) FinishPointHandler::Instance->OnFinishEntry.Invoke();
}

void PathFollower::MeetsTriggerKind(CoasterTrigger& trigger, engine::Collider& volume) {
  HelpHandler* help = HelpHandler::Instance.get();
  engine::GameObject& go = volume.gameObject();
  switch (trigger.currenttriggertype) {
    case Triggertype::Booster:
      Playercontroller::Enableboosteraction.Invoke();
      break;
    case Triggertype::Coaster:
      volume.SetEnabled(false);
      Playercontroller::Addtraileraction.Invoke();
      if (help) help->Help_AddCoaster(false);
      SoundManager::Play(SoundEffect::CarAdded);
      break;
    case Triggertype::Camera1: {
      // The side-view marker is the volume's first child; none means no fixed view.
      const engine::Transform* marker = go.transform().childCount() ? go.transform().GetChild(0) : nullptr;
      Camerahandler::EnableChangecameraview.Invoke(marker ? marker->position() : Vec3(0), true);
      if (trigger.FallTrack) StartRoutine(trigger.FallTrack->Fall_Track(0));
      break;
    }
    case Triggertype::Defaultcameraview:
      Camerahandler::EnableChangecameraview.Invoke(Vec3(0), false);
      Camerahandler::Enableclosecameraview.Invoke(false);
      break;
    case Triggertype::Coin:
      go.SetActive(false);
      UImanager::Coincollected.Invoke();
      SoundManager::Play(SoundEffect::Coin);
      break;
    case Triggertype::Closecamerview:
      Camerahandler::Enableclosecameraview.Invoke(true);
      break;
    case Triggertype::Shield:
      Playercontroller::EnableShieldaction.Invoke();
      break;
    case Triggertype::Magnet:
      go.SetActive(false);
      Playercontroller::EnableMagentaction.Invoke();
      if (help) help->Help_Magnet(false);
      break;
    case Triggertype::Obstacle:
    case Triggertype::StopAI:
    case Triggertype::FinishEntry:
      break;
  }
}

void PathFollower::AICarMeets(engine::Collider& volume) {
  Playercontroller* race = Race().controller.get();
  if (volume.CompareTag("Finish")) {
    if (race) race->ReachFinish(RaceSide::AI);
  } else if (volume.CompareTag("Player")) {
    if (race) race->EnableGhost(true);
  }
}
