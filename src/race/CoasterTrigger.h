#pragma once
// A trigger volume on the track with a kind: pickups, obstacles, camera
// cues and the AI's finish entry. The player's head car reacts to it in its
// own trigger handling; this component reacts to the AI's head car and pulls
// coins toward a magnetised train.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"

class TrackFallHandler;
namespace engine {
class GameObject;
}

// Stored as ints in level data; the values must not change.
enum class Triggertype {
  Booster = 0,
  Coaster = 1,
  Camera1 = 2,
  Defaultcameraview = 3,
  Coin = 4,
  Closecamerview = 5,
  Shield = 6,
  Magnet = 7,
  Obstacle = 8,
  StopAI = 9,
  FinishEntry = 10,
};

struct RaceState;

class CoasterTrigger : public engine::Component {
 public:
  // Raised by the race controller at race start with the player's / AI's head
  // car. Every trigger registers its setter with itself as owner, so triggers
  // of a finished scene are gone from the hook before a later race raises it.
  static inline engine::MultiHook<engine::GameObject*> SetPlayerAction;
  static inline engine::MultiHook<engine::GameObject*> SetAIAction;
  // Raised when the unshielded AI's head car meets an obstacle; handler: the race controller's AIcollapesed.
  static inline engine::SingleHook<> AIcollapsedaction;

  // Units within which a magnetised train pulls a coin (strictly closer).
  static constexpr float kMagnetRange = 5.0f;
  // Seconds a flung obstacle stays before it switches itself off.
  static constexpr float kFlungLifetime = 5.0f;

  Triggertype currenttriggertype = Triggertype::Booster;
  engine::Ref<engine::GameObject> PlayerObj;  // the player's head car, set at race start
  engine::Ref<engine::GameObject> AIObj;      // the AI's head car, set at multi-player race start
  float _fRotation = 10;                      // lean after a finish entry, degrees
  engine::Ref<TrackFallHandler> FallTrack;    // track run dropped at a Camera1 volume; may be empty
  float _fDist = 0;    // last measured distance from this coin to the player's head car, units
  float _fDistAI = 0;  // the same to the AI's head car

  void Awake() override;
  // Only a coin has per-frame work (the magnet's pull); the rest leave the Update calls.
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Deactivates the trigger's object.
  void Disableitnow();

  // Name of a type as written in level files ("Booster" ... "FinishEntry").
  static const char* NameOf(Triggertype type);
  // The type of a name; false when the name is none of them.
  static bool TypeOf(const std::string& name, Triggertype& out);

 private:
  // The race this volume is part of: its scene's.
  RaceState& Race();
  RaceState* race_ = nullptr;  // Race(), kept by Start for the coins' per-frame pull
  void PullCoin(const engine::GameObject* car, float& measured);
  void AIObstacleHit(engine::Collider& carPart);
  void AIFinishEntry();
};
