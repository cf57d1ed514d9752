#pragma once
// The tweening facility: values, positions and scales eased over time.
//
//   TweenDef def;
//   def.duration = 0.25f;
//   def.ease = EaseType::OutBack;
//   Tweener::ScaleTo(toast, Axes::All({1, 1, 1}), def);
//   Tweener::ValueTo(bar, 1.0f, 0.0f, def, {"FillImage", [this](float v) { FillImage(v); }});
//
// Rules every tween keeps:
// - It belongs to its target object: it stops silently (no callback) once the
//   target is destroyed, and StopAll(target) removes its running and waiting
//   tweens. It runs whether or not the target is active.
// - Time: game time (Time::deltaTime, held by a time scale of 0) unless
//   `ignoreTimeScale`, then Time::unscaledDeltaTime. A tween made during a
//   frame first advances in the next frame, so its time starts when it is made.
// - The delay passes first. A *-To or *-By tween reads its start value when
//   the delay ends; a *-From tween puts the object at the given value at once,
//   at creation, and tweens it back to where it was.
// - Only named axes move (Axes): a scale-from {x = 0, y = 0} never touches z,
//   and the other axes stay free for other tweens and code.
// - Every update writes the eased value; the last update of a None-loop tween
//   writes exactly the end value (Punch: the start value), then onComplete runs
//   once. Loop and PingPong tweens never complete; they run until stopped.
// - Callbacks may start and stop tweens, also their own.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenDef.h"

namespace engine {

class Engine;

// One tween as seen from outside, for logs and `print object`.
struct TweenInfo {
  TweenHandle handle;
  std::string kind;            // "ValueTo", "MoveTo", "MoveFrom", "MoveBy", "ScaleTo", "ScaleFrom"
  std::string onUpdateName;    // value tweens: the update operation's name
  std::string onCompleteName;
  bool waiting = false;        // still in its delay
  float elapsed = 0;           // seconds since the delay ended
};

class Tweener {
 public:
  // Forgets every tween and advances tweens in the engine's tween phase.
  static void Install(Engine& engine);

  // ---- value tweens: `onUpdate` gets the eased value every update ----------
  static TweenHandle ValueTo(GameObject* target, float from, float to, const TweenDef& def,
                             TweenCallback<float> onUpdate);
  static TweenHandle ValueTo(GameObject* target, Vec2 from, Vec2 to, const TweenDef& def,
                             TweenCallback<Vec2> onUpdate);
  static TweenHandle ValueTo(GameObject* target, Vec3 from, Vec3 to, const TweenDef& def,
                             TweenCallback<Vec3> onUpdate);

  // ---- position, in def.space (local by default) ------------------------------
  static TweenHandle MoveTo(GameObject* target, const Axes& to, const TweenDef& def);
  static TweenHandle MoveFrom(GameObject* target, const Axes& from, const TweenDef& def);
  // Moves by `delta` from where the object is when the delay ends; axes with
  // a zero delta are not touched.
  static TweenHandle MoveBy(GameObject* target, const Vec3& delta, const TweenDef& def);

  // ---- local scale -------------------------------------------------------------
  static TweenHandle ScaleTo(GameObject* target, const Axes& to, const TweenDef& def);
  static TweenHandle ScaleFrom(GameObject* target, const Axes& from, const TweenDef& def);

  // ---- control -------------------------------------------------------------
  static void Stop(TweenHandle handle);
  // Removes every running and waiting tween of target; no callback runs.
  static void StopAll(GameObject* target);
  static bool IsTweening(GameObject* target);
  static bool IsRunning(TweenHandle handle);
  static std::vector<TweenInfo> TweensOf(GameObject* target);

  // ---- engine side ----------------------------------------------------------
  // One update of every tween (the tween phase of a frame).
  static void Advance();
  // Drops every tween without callbacks.
  static void Clear();
};

}  // namespace engine
