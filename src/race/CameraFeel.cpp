/*
 * Polls the player's booster and listens for knocked-off cars, and turns both into two levels from
 * 0 to 1. Start subscribes OnHit to the collapse hook and OnDisable removes it under the same key.
 * OnHit only sets its level to 1. LateUpdate then moves both levels on and writes the lens, the
 * flash and the speed lines from them.
 */
#include "race/CameraFeel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "race/Camerahandler.h"
#include "race/GameManager.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"

namespace {

bool PlayerBoosting() {
  const Playercontroller* pc = Playercontroller::currentpathfollower.get();
  return pc && pc->Boostermultiplier() > 1 && GameManager::InGamePlay();
}

// Canvas units from the screen's middle where a speed line starts and ends its streak.
constexpr float kStreakFrom = 420, kStreakTo = 1100;
// Streaks per second of each line.
constexpr float kStreakRate = 2.2f;

}  // namespace

void CameraFeel::Start() {
  PathFollower::Mastercollapsedaction.Add(this, "OnHit", [this] { OnHit(); });
  if (speedLines) speedLines->SetActive(false);
}

void CameraFeel::OnDisable() { PathFollower::Mastercollapsedaction.Remove(this, "OnHit"); }

void CameraFeel::OnHit() { hit_ = 1; }

void CameraFeel::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  // Moves at a fixed rate: at 5 per second the full way takes 0.2 s, and a booster that ends early
  // eases back from the level reached.
  boost_ = std::clamp(boost_ + (PlayerBoosting() ? dt : -dt) * kBoostEase, 0.0f, 1.0f);
  hit_ = std::max(0.0f, hit_ - dt / kHitSeconds);
  if (lens) {
    // Built from the resting value every frame, so nothing accumulates: 62 becomes 69 at full
    // boost, or 57 just after a hit without boost.
    lens->fieldOfView = fieldOfView + kBoostFovKick * boost_ - kHitFovPunch * hit_;
    // Exact comparison works because Closecameraview assigns this same constant.
    const bool close = rig && rig->offset == Camerahandler::kCloseOffset;
    lens->nearClipPlane = close ? kCloseViewNearClip : nearClipPlane;
  }
  // Squared, so the red fades sooner than the jolt: at half level the alpha is about 0.11.
  if (hitFlash) hitFlash->color.a = kFlashAlpha * hit_ * hit_;
  StreakSpeedLines(dt);
}

void CameraFeel::StreakSpeedLines(float dt) {
  if (!speedLines) return;
  const bool show = boost_ > 0.02f;
  if (speedLines->activeSelf() != show) speedLines->SetActive(show);
  if (!show) return;
  phase_ += dt * kStreakRate;
  const auto& lines = speedLines->transform().children();
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* rect = engine::RectTransform::Of(lines[i]);
    if (!rect) continue;
    // Each line keeps its direction (its rotation) and runs outwards along it.
    const float angle = rect->localEulerAngles().z * engine::kDeg2Rad;
    // The 0.37 per index staggers the lines: at phase 0 the first four sit at 0, 0.37, 0.74 and
    // 0.11 of the way.
    const float t = std::fmod(phase_ + static_cast<float>(i) * 0.37f, 1.0f);
    const float r = kStreakFrom + (kStreakTo - kStreakFrom) * t;
    rect->SetAnchoredPosition({std::cos(angle) * r, std::sin(angle) * r});
    if (auto* img = lines[i]->gameObject().GetComponent<engine::Image>()) {
      // The sine is 0 at both ends of the run, which hides the jump from the outer radius back to
      // the inner one.
      img->color.a = 0.8f * boost_ * std::sin(t * engine::kPi);
    }
  }
}
