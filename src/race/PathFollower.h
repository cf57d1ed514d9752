#pragma once
// One car of a coaster train. It moves itself along the track spline by its
// own distance and speed, leans its body, makes a trailer turn toward the car
// in front, and can collapse (riders and car thrown off by physics) and reset
// itself 3 s later for reuse.
//
// Car layout (built by CoasterCars): the root carries this component, a
// kinematic Rigidbody and a solid BoxCollider that is only switched on while
// the car is thrown. Its first child is the body `Mainchildobj`: it leans, and
// its trigger BoxCollider is the one that meets the track triggers, so a lean
// moves the car's hit box. Under the body: `Root` (yaw toward the car in
// front), the looks `NormalShader` / `GhostShader` and the riders.
//
// The race controller (Playercontroller) writes speed, links and start
// distances; a car without a live race controller does not take the player's
// lean (the player's lean belongs to a race that has started).
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/spline/EndOfPathInstruction.h"
#include "race/RaceState.h"

namespace engine {
class Animator;
class GameObject;
struct Material;
class MeshRenderer;
class ParticleSystem;
class PathCreator;
}  // namespace engine
class CoasterTrigger;
class HelpHandler;
class Playercontroller;
enum class Helphint;

class PathFollower : public engine::Component {
 public:
  // ---- the active race's finish flags (see RaceState); cleared whenever a car starts
  static bool Stopcoaster() { return RaceState::Current().Stopcoaster; }
  static bool SlowDownCoaster() { return RaceState::Current().SlowDownCoaster; }
  static bool SlowAI() { return RaceState::Current().SlowAI; }
  static bool StopAI() { return RaceState::Current().StopAI; }
  // Raised when an obstacle hits the unshielded player's head car.
  static inline engine::MultiHook<> Mastercollapsedaction;

  // ---- track and motion
  // The track's spline; set by the race controller when the car is spawned.
  engine::Ref<engine::PathCreator> trackPath;
  // What the spline does with a distance past its end; Stop on the car templates.
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
  float speed = 5;              // units per second along the spline
  float distanceTravelled = 0;  // units from the start of the spline

  // ---- parts of the car
  engine::Ref<engine::GameObject> Mainchildobj;    // body that leans; camera target; followed by the next car
  engine::Ref<engine::GameObject> RotRef;          // point the next car's aiming dummy looks at
  engine::Ref<engine::GameObject> _gTriggersObj;   // sensor zones of the AI's head car
  bool Ismaster = false;                            // head car of its train
  engine::Ref<engine::GameObject> Mastercoaster;   // body of the car in front (trailers)
  engine::Ref<engine::GameObject> Root;            // part of a trailer that yaws toward the car in front
  engine::Ref<engine::GameObject> RootDummy;       // aiming dummy; Root takes only its yaw
  engine::Ref<engine::GameObject> CurrentLookAtObj;  // RotRef of the car in front
  std::vector<engine::Ref<engine::Animator>> characters;  // riders, thrown off on collapse
  std::vector<engine::Vec3> Initialcharapositions;   // riders' local positions at start
  std::vector<engine::Vec3> Initialchararptations;   // riders' local Euler angles at start, degrees
  bool isdestroyed = false;        // collapsed, waiting for its reset: neither moves nor turns
  bool SlowDownAICoaster = false;  // this AI car passed the AI's finish entry
  engine::Ref<engine::GameObject> _gShieldObj;        // shield bubble
  engine::Ref<engine::ParticleSystem> _gShieldCollect;  // pickup burst (its object is hidden when idle)
  engine::Ref<engine::GameObject> _gAIBoosterObj;     // booster flames of the AI's head car
  bool Is_AICoaster = false;

  // ---- what the AI head car's sensor zones see
  bool Is_FrontHit = false, Is_LeftHit = false, Is_RightHit = false, Is_DownHit = false;
  int _iFrontObsCount = 0, _iLeftObsCount = 0, _iRightObsCount = 0, _iDownObsCount = 0;

  // ---- looks
  engine::Ref<engine::GameObject> NormalShader;  // normal look; exactly one of the two is shown
  engine::Ref<engine::GameObject> GhostShader;   // see-through look
  engine::Ref<engine::GameObject> _gLight;       // first light under the car, found at start
  engine::Ref<engine::MeshRenderer> MeshRend;    // body shell renderer (alternating trailer colours)
  std::shared_ptr<engine::Material> mat_1, mat_2;  // the two alternating trailer materials

  // ---- lean, degrees
  float changevalue = 0;  // lean wanted for a head car
  float FinalRot = 0;     // lean a head car takes after its finish entry

  // Per-frame blend factors of the body's lean.
  static constexpr float kHeadLeanBlend = 0.05f;
  static constexpr float kTrailerLeanBlend = 0.175f;
  static constexpr float kSlowTrailerLeanBlend = 0.0175f;
  // Seconds from a collapse to the car's reset.
  static constexpr float kResetDelay = 3.0f;
  // Shield seconds when no race controller is live.
  static constexpr float kDefaultShieldDuration = 5.0f;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Puts the car at the spline's closest distance to where it stands.
  void OnPathChanged();
  void Changerotation(float value);    // changevalue = value
  void AIChangerotation(float value);  // changevalue += value
  void EnableShield();
  void DisableShield();
  void EnableAIShield();
  void DisableAIShield();
  // Ghost look on (true) or normal look; only while the race is in GamePlay.
  void EnableGhost(bool status);
  void Collapsecoaster();
  void Resetcoaster();

  // What the car meets on the track: the player's head car reacts to every
  // kind of volume, the AI's cars to the finish and to the player's train;
  // the player's trailers to nothing here.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void PlayerHeadMeets(engine::Collider& volume);
  void MeetsTutorialVolume(engine::GameObject& volume);
  static void OpenHint(Helphint hint, HelpHandler* help, Playercontroller* race);
  void MeetsObstacle(engine::Collider& obstacle);
  void MeetsFinish();
  void MeetsFinishEntry(engine::GameObject& volume);
  void MeetsTriggerKind(CoasterTrigger& trigger, engine::Collider& volume);
  void AICarMeets(engine::Collider& volume);
  void FollowPath(float dt);
  engine::Quat AimDummy();
  void LeanPlayerCar();
  void LeanAICar();
  void BlendBody(const engine::Quat& target, float factor);
  void ThrowRider(engine::Animator& rider, float side);
  void RestoreRider(size_t index);
  bool CanPlayerMove();
  // The race this car runs in: its scene's (resolved on first use).
  RaceState& Race() { return race_ ? *race_ : ResolveRace(); }
  RaceState& ResolveRace();
  RaceState* race_ = nullptr;
};
