/*
 * Plays a chest picture's animations by scheduling animator triggers. A Play call sets the open
 * burst immediately and queues a call to the matching Box method, which fires the trigger and, for
 * three of the five, a sound. Trigger names must equal the names the motions are registered under,
 * and Awake registers these before it looks for an animator. Each motion is a function of a time t
 * and a strength a that returns a pose.
 */
#include "menu/S_ChestBoxHandler.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "race/SoundManager.h"

using namespace engine;

namespace {

// u in 0..1 over a motion; a pop that overshoots and settles.
float Settle(float u, float overshoot) {
  // The sine makes one full swing while (1 - u) damps it, so the result is 1 at both ends. With an
  // overshoot of 0.15 it is 1.1125 at u = 0.25 and 0.9625 at u = 0.75.
  return 1.0f + overshoot * std::sin(u * kPi * 2.0f) * (1.0f - u);
}

}  // namespace

void S_ChestBoxHandler::RegisterMotions() {
  // The static's initializer runs once, so later chests that call this skip the registration.
  static const bool registered = [] {
    // Arrives in a slot: grows from 70 % with a small overshoot.
    Animator::RegisterMotion("BoxSlotInit", {0.35f, false, [](float t, float a) {
                                               const float u = t / 0.35f;
                                               MotionPose p;
                                               p.scale = Vec3((0.7f + 0.3f * u) * Settle(u, 0.15f * a));
                                               return p;
                                             }});
    // Ready to open: two quick hops.
    Animator::RegisterMotion("BoxAvail", {0.6f, false, [](float t, float a) {
                                            MotionPose p;
                                            // The absolute value folds one sine period into two
                                            // hops; at t = 0.15 with a = 1 the chest is 1.12 wide
                                            // and 0.94 high.
                                            const float hop = std::abs(std::sin(t / 0.6f * kPi * 2.0f));
                                            p.scale = Vec3(1.0f + 0.12f * a * hop, 1.0f - 0.06f * a * hop, 1);
                                            return p;
                                          }});
    // Drops onto a page: squashes and springs back.
    Animator::RegisterMotion("BoxPageOpen", {0.45f, false, [](float t, float a) {
                                               const float u = t / 0.45f;
                                               MotionPose p;
                                               // Opposite signs make width and height move against
                                               // each other: at u = 0.25 with a = 1 the chest is
                                               // 1.1875 wide and 0.85 high.
                                               p.scale = Vec3(Settle(u, 0.25f * a), Settle(u, -0.2f * a), 1);
                                               return p;
                                             }});
    // Waiting to be tapped: a slow wobble, forever.
    Animator::RegisterMotion("BoxIdle", {1.2f, true, [](float t, float a) {
                                           // One whole sine period per 1.2 s loop ends where it
                                           // began, so the repeat shows no jump.
                                           const float w = std::sin(t / 1.2f * kPi * 2.0f);
                                           MotionPose p;
                                           p.euler.z = 5.0f * a * w;
                                           p.scale = Vec3(1.0f + 0.04f * a * std::abs(w));
                                           return p;
                                         }});
    // Opens: a fast shake that swells.
    Animator::RegisterMotion("BoxOpen", {0.6f, false, [](float t, float a) {
                                           const float u = t / 0.6f;
                                           MotionPose p;
                                           // The shake fades to nothing by the end, while the
                                           // scale keeps growing, up to 1.3 at a = 1.
                                           p.euler.z = 9.0f * a * std::sin(t * 60.0f) * (1.0f - u);
                                           p.scale = Vec3(1.0f + 0.3f * a * u);
                                           return p;
                                         }});
    return true;
  }();
  (void)registered;
}

void S_ChestBoxHandler::Awake() {
  RegisterMotions();
  if (!m_Animator) m_Animator = gameObject().GetComponent<Animator>();
  // A chest picture built without an animator still plays its motions.
  if (!m_Animator) m_Animator = gameObject().AddComponent<Animator>();
}

void S_ChestBoxHandler::PlayChestBoxSlotInitAnim() {
  Invoke("BoxSlotInit", kShortDelay, [this] { BoxSlotInit(); });
  ShowOpenEffect(false);
}

void S_ChestBoxHandler::PlayChestBoxAvailAnim(float delayTime) {
  Invoke("BoxAvail", delayTime, [this] { BoxAvail(); });
  ShowOpenEffect(false);
}

void S_ChestBoxHandler::PlayChestBoxPageOpenAnim() {
  // This sound starts with the call; ChestShown follows when the delayed trigger fires.
  SoundManager::Play(SoundEffect::ChestPage);
  Invoke("BoxPageOpen", kShortDelay, [this] { BoxPageOpen(); });
  ShowOpenEffect(false);
}

void S_ChestBoxHandler::PlayChestBoxIdleAnim(float dealy) {
  Invoke("BoxIdle", dealy, [this] { BoxIdle(); });
  ShowOpenEffect(false);
}

void S_ChestBoxHandler::PlayChestBoxOpenAnim(float delay) {
  Invoke("BoxOpen", delay, [this] { BoxOpen(); });
  // The burst does not wait for the delay, and it stays on until another Play call turns it off.
  ShowOpenEffect(true);
}

void S_ChestBoxHandler::BoxSlotInit() { Fire("BoxSlotInit"); }
void S_ChestBoxHandler::BoxAvail() { Fire("BoxAvail"); }

void S_ChestBoxHandler::BoxPageOpen() {
  Fire("BoxPageOpen");
  SoundManager::Play(SoundEffect::ChestShown);
}

void S_ChestBoxHandler::BoxIdle() {
  Fire("BoxIdle");
  SoundManager::Play(SoundEffect::ChestShown);
}

void S_ChestBoxHandler::BoxOpen() {
  Fire("BoxOpen");
  SoundManager::Play(SoundEffect::ChestOpening);
}

void S_ChestBoxHandler::ShowOpenEffect(bool on) {
  if (ChestBoxOpenEffect) ChestBoxOpenEffect->SetActive(on);
}

void S_ChestBoxHandler::Fire(const char* trigger) {
  if (m_Animator) m_Animator->SetTrigger(trigger);
}
