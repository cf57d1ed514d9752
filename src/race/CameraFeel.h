#pragma once
// What the race camera adds so that a player sees the race's events: while
// the player's booster runs, the field of view widens a little and speed
// lines streak out from the middle of the screen; when an obstacle knocks a
// car off the player's train, the screen flashes red and the view jolts
// (a quick narrowing of the field of view, on top of the rig's shake).
// In the close chase view, which sits just above the car behind the head car,
// the near clip plane moves out past that car's riders, so that they are cut
// away instead of filling the picture. It only draws: nothing it does reaches
// the race.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
class Image;
class GameObject;
class RectTransform;
}  // namespace engine

class Camerahandler;

class CameraFeel : public engine::Component {
 public:
  // Near clip plane in the close chase view, units: past the second car's
  // riders, short of the head car's.
  static constexpr float kCloseViewNearClip = 1.7f;
  // Degrees the field of view widens by while a booster runs.
  static constexpr float kBoostFovKick = 7;
  // Per second: how fast the booster look comes and goes.
  static constexpr float kBoostEase = 5;
  // Degrees the field of view narrows by at a hit, easing back over kHitSeconds.
  static constexpr float kHitFovPunch = 5;
  static constexpr float kHitSeconds = 0.4f;
  // Alpha of the red flash at a hit.
  static constexpr float kFlashAlpha = 0.45f;

  engine::Ref<engine::Camera> lens;                // the race camera
  float fieldOfView = 62;                          // its field of view at rest, degrees
  float nearClipPlane = 1;                         // its near clip plane out of the close view, units
  engine::Ref<Camerahandler> rig;                  // whose view says whether the close chase runs
  engine::Ref<engine::Image> hitFlash;             // full-screen red layer, clear at rest
  engine::Ref<engine::GameObject> speedLines;      // shown while boosting; its children streak outwards

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // A car was knocked off the player's train.
  void OnHit();
  // 0 at rest .. 1 while a booster runs.
  float boostLook() const { return boost_; }
  // 1 just after a hit .. 0 once it has faded.
  float hitLook() const { return hit_; }

 private:
  void StreakSpeedLines(float dt);

  float boost_ = 0, hit_ = 0, phase_ = 0;
};
