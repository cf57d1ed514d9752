#pragma once
// The race scene's camera rig. The rig object is moved and turned here; its
// child is the camera proper, whose animator plays the "Shake" trigger and
// whose local pitch is eased here. Three views: the chase (behind and above
// the player's head car at `offset` in the follow target's space), the close
// chase, and a fixed side position that looks at the train.
//
// The rig owns several race hooks. Every handler it installs is owned by it,
// so a raise never reaches the rig of a finished scene.
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Playercontroller;
namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

class Camerahandler : public engine::Component {
 public:
  // ---- race hooks
  // Knock-offs, shielded hits and knock-over scenery; handler: the shake.
  static inline engine::SingleHook<> camerashakeaction;
  // The train length changed; handler: Showtotalcoasters.
  static inline engine::SingleHook<int> Gettotalcoastersaction;
  // Camera triggers: side position (zero: none) and on/off; handlers: the race
  // controller's input restriction, then Changecameraview.
  static inline engine::MultiHook<engine::Vec3, bool> EnableChangecameraview;
  // Camera triggers: close view on/off; handler: Closecameraview.
  static inline engine::SingleHook<bool> Enableclosecameraview;
  // The player's head car reached the finish; handlers: the race controller's outcome, the finish effect.
  static inline engine::MultiHook<> OnFinishReached;
  // Raised by the race controller before it spawns the player's train / after it did.
  static inline engine::MultiHook<> OnCoasterChnage;
  static inline engine::MultiHook<> OnGetMasterCoaster;

  // Seconds from the rig's start to the set-up (the trains exist by then).
  static constexpr float kSetupDelay = 0.1f;
  // Seconds from the set-up to the start of the chase and the overlay.
  static constexpr float kChaseDelay = 1.0f;
  // Where the rig is placed at set-up, in the head car's space.
  static inline const engine::Vec3 kStartOffset{0, 3.5f, -4};
  // The close chase view, in the follow target's space.
  static inline const engine::Vec3 kCloseOffset{0, 1.5f, -1.5f};
  // Blend rates the chase climbs to, per second, and how fast they climb.
  static constexpr float kMovespeedMax = 10, kRotationspeedMax = 7, kRateRamp = 5;
  // Blend rates left by a side view, so the chase resumes gently.
  static constexpr float kSideMovespeed = 4, kSideRotationspeed = 2;
  // Downward pitch of the camera child in the chase, degrees.
  static constexpr float kChasePitch = 30;
  // Seconds after a view ends before the shake animator is back on.
  static constexpr float kAnimatorBackDelay = 2;

  engine::Ref<engine::GameObject> Followobject;     // follow target, on the head car's body
  engine::Vec3 offset{0, 3.5f, -4};                   // current chase view in the target's space (scene value)
  engine::Vec3 closecameraoffset{0, 3.5f, -4};        // the normal chase offset, remembered at set-up
  float Movespeed = 0, Rotationspeed = 0;              // chase blend rates, per second
  engine::Ref<Playercontroller> playercontroller;      // the race controller
  engine::Ref<engine::Animator> animator;              // the camera child; has "Shake"
  engine::Ref<engine::GameObject> Availablecoasterset;  // overlay showing the train length
  engine::Ref<engine::Text> Availablecoasterstext;     // the train length in that overlay
  engine::Vec3 Cameratargetposition{0, 0, 0};         // side-view position; zero: chase
  bool Startnow = false;                               // the chase has begun
  engine::Ref<engine::ParticleSystem> _pLCEffect;      // finish effect

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void OnFinishReachedAction();
  void OnCoasterChangedAction();
  void GetMastercoaster();
  void Showtotalcoasters(int n);
  void Checkcamnow();
  void Enableaniamtor();
  // The side-view switch (EnableChangecameraview) and the close-view switch (Enableclosecameraview).
  void Changecameraview(engine::Vec3 position, bool status);
  void Closecameraview(bool status);

  // The chase runs (no side view): the side position is the zero vector.
  bool IsChasing() const;

 private:
  engine::Routine Setup();
  void PlaceBehindHeadCar();
  void InstallHandlers();
  void Chase(float dt);
  void SideView(float dt);
  void EaseCameraPitch(float pitchDeg, float dt);
  void SetAnimatorOn(bool on);
  engine::Transform* CameraChild() const;
};
