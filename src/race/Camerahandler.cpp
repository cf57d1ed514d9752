/*
 * Moves the camera rig after a follow object that hangs on the player's head car. Start runs a
 * delayed set-up that attaches that object, places the rig and installs the hook handlers; a
 * second delay then sets Startnow, which LateUpdate waits for. The view handlers do not move the
 * rig: they change offset or Cameratargetposition, and the next LateUpdate blends towards the
 * result. When the head car changes, GetMastercoaster hangs the follow object on the new one.
 */
#include "race/Camerahandler.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"

using engine::Quat;
using engine::Vec3;

namespace {
// Squared length below which a side position counts as the zero vector.
constexpr float kZeroTolerance = 1e-10f;

// The head car is the front of the controller's list; null without a controller or with an empty
// train, which callers must check.
PathFollower* HeadCar(const Playercontroller* pc) {
  if (!pc || pc->Allcoasters().empty()) return nullptr;
  return pc->Allcoasters().front().get();
}
}  // namespace

void Camerahandler::Start() { StartRoutine(Setup()); }

engine::Routine Camerahandler::Setup() {
  playercontroller = Playercontroller::currentpathfollower.get();
  co_await engine::Wait(kSetupDelay);
  if (Followobject) Followobject->transform().SetParent(nullptr, true);
  GetMastercoaster();
  PathFollower::Mastercollapsedaction.Add(this, "GetMastercoaster", [this] { GetMastercoaster(); });
  PlaceBehindHeadCar();
  // The blend rates start at zero, so the chase pulls away gently from the starting place instead
  // of snapping to its goal.
  Movespeed = 0;
  Rotationspeed = 0;
  InstallHandlers();
}

void Camerahandler::PlaceBehindHeadCar() {
  const PathFollower* head = HeadCar(playercontroller.get());
  if (!head) return;
  const engine::Transform& car = head->transform();
  // The offset is turned by the car's rotation, so the rig starts behind and above in the car's
  // own axes, on a slope too.
  transform().SetPositionAndRotation(car.position() + car.rotation() * kStartOffset, car.rotation());
}

void Camerahandler::InstallHandlers() {
  camerashakeaction.Set(this, "Camerashake", [this] {
    if (animator) animator->SetTrigger("Shake");
  });
  Gettotalcoastersaction.Set(this, "Showtotalcoasters", [this](int n) { Showtotalcoasters(n); });
  // Counted from the set-up, so the chase begins about 1.1 s after Start.
  Invoke("Checkcamnow", kChaseDelay, [this] { Checkcamnow(); });
  // The race controller raised the first length before this rig listened.
  if (playercontroller) Showtotalcoasters(static_cast<int>(playercontroller->Allcoasters().size()));
  if (Availablecoasterset) Availablecoasterset->SetActive(false);
  // Must be stored before the close-view handler is installed, since that handler overwrites
  // offset and restores it from here.
  closecameraoffset = offset;
  EnableChangecameraview.Add(this, "Changecameraview", [this](Vec3 p, bool on) { Changecameraview(p, on); });
  Enableclosecameraview.Set(this, "Closecameraview", [this](bool on) { Closecameraview(on); });
  OnFinishReached.Add(this, "OnFinishReachedAction", [this] { OnFinishReachedAction(); });
  OnCoasterChnage.Add(this, "OnCoasterChangedAction", [this] { OnCoasterChangedAction(); });
  OnGetMasterCoaster.Add(this, "GetMastercoaster", [this] { GetMastercoaster(); });
}

void Camerahandler::OnDisable() {
  EnableChangecameraview.Clear();
  OnFinishReached.Remove(this, "OnFinishReachedAction");
  OnCoasterChnage.Remove(this, "OnCoasterChangedAction");
  OnGetMasterCoaster.Remove(this, "GetMastercoaster");
  PathFollower::Mastercollapsedaction.Remove(this, "GetMastercoaster");
}

// ---- hook handlers -------------------------------------------------------

void Camerahandler::OnFinishReachedAction() {
  if (_pLCEffect) _pLCEffect->Play();
}

// Runs before the player's train is spawned: the follow object leaves the old head car, and
// OnGetMasterCoaster later attaches it to the new one.
void Camerahandler::OnCoasterChangedAction() {
  if (Followobject) Followobject->transform().SetParent(nullptr, true);
}

// Can run repeatedly: at set-up, after a knock-off and after a respawn. Without a head car or its
// body the follow object stays where it is.
void Camerahandler::GetMastercoaster() {
  const PathFollower* head = HeadCar(playercontroller.get());
  if (!head || !head->Mainchildobj || !Followobject) return;
  engine::Transform& target = Followobject->transform();
  target.SetParent(&head->Mainchildobj->transform(), false);
  // A zero local pose puts the follow object on the body's origin, from which offset is measured.
  target.SetLocalPosition({0, 0, 0});
  target.SetLocalRotation(engine::kQuatIdentity);
}

void Camerahandler::Showtotalcoasters(int n) {
  if (Availablecoasterstext) Availablecoasterstext->text = std::to_string(n);
}

void Camerahandler::Checkcamnow() {
  Startnow = true;
  if (Availablecoasterset) Availablecoasterset->SetActive(true);
}

void Camerahandler::Enableaniamtor() { SetAnimatorOn(true); }

void Camerahandler::Changecameraview(Vec3 position, bool status) {
  if (status) {
    Cameratargetposition = position;
    SetAnimatorOn(false);
  } else {
    // The zero vector is what IsChasing tests, so the chase resumes on the next LateUpdate, while
    // the animator returns only after its delay.
    Cameratargetposition = {0, 0, 0};
    Invoke("Enableaniamtor", kAnimatorBackDelay, [this] { Enableaniamtor(); });
  }
}

// Changes only the chase offset, so the rig glides between the two views; during a side view the
// new offset has no effect until the chase resumes.
void Camerahandler::Closecameraview(bool status) {
  if (status) {
    offset = kCloseOffset;
    SetAnimatorOn(false);
  } else {
    offset = closecameraoffset;
    Invoke("Enableaniamtor", kAnimatorBackDelay, [this] { Enableaniamtor(); });
  }
}

// ---- views, after every update of the frame --------------------------------

bool Camerahandler::IsChasing() const {
  // Compares squared lengths, so positions within 0.00001 units of the origin count as zero.
  return glm::dot(Cameratargetposition, Cameratargetposition) < kZeroTolerance;
}

void Camerahandler::LateUpdate() {
  if (!Startnow || !Followobject) return;
  const float dt = engine::Time::deltaTime();
  if (IsChasing()) Chase(dt);
  else SideView(dt);
}

void Camerahandler::Chase(float dt) {
  const engine::Transform& target = Followobject->transform();
  engine::Transform& rig = transform();
  const Vec3 goal = target.TransformPoint(offset);
  // The rate times the frame time is the share of the gap closed: at rate 10 and 60 frames per
  // second, about a sixth per frame.
  rig.SetPosition(engine::Lerp(rig.position(), goal, Movespeed * dt));
  rig.SetRotation(engine::Slerp(rig.rotation(), target.rotation(), Rotationspeed * dt));
  // Raised after use, so the first chase frame after set-up does not move the rig. From 0 the move
  // rate needs 2 s to reach 10; from the 4 left by a side view, 1.2 s.
  Movespeed = engine::MoveTowards(Movespeed, kMovespeedMax, kRateRamp * dt);
  Rotationspeed = engine::MoveTowards(Rotationspeed, kRotationspeedMax, kRateRamp * dt);
  EaseCameraPitch(kChasePitch, dt);
}

void Camerahandler::SideView(float dt) {
  engine::Transform& rig = transform();
  rig.SetPosition(engine::Lerp(rig.position(), Cameratargetposition, 3 * dt));
  // Taken after the move, so the rig aims at the train from its new position.
  const Quat look = engine::LookRotation(Followobject->transform().position() - rig.position(), engine::kVecUp);
  rig.SetRotation(engine::Slerp(rig.rotation(), look, 5 * dt));
  // The rig itself already looks at the train here, so the child's chase pitch is eased away.
  EaseCameraPitch(0, dt);
  // Written every side-view frame, so the chase finds these rates whenever the view ends.
  Movespeed = kSideMovespeed;
  Rotationspeed = kSideRotationspeed;
}

void Camerahandler::EaseCameraPitch(float pitchDeg, float dt) {
  engine::Transform* cam = CameraChild();
  if (!cam) return;
  cam->SetLocalRotation(engine::Slerp(cam->localRotation(), engine::Euler(pitchDeg, 0, 0), 3 * dt));
}

// The animator's object counts as the camera; without an animator the rig's first child does, and
// with neither the pitch is left alone.
engine::Transform* Camerahandler::CameraChild() const {
  if (animator) return &animator->transform();
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void Camerahandler::SetAnimatorOn(bool on) {
  if (animator) animator->SetEnabled(on);
}
