#pragma once
// Named-trigger animation. SetTrigger records the trigger and plays the
// motion registered under that name: a short procedural offset of the
// object's local pose (position, rotation, scale) over time, in game time.
// It runs the same with or without a window.
//
// Offsets are added on top of the pose other code gives the object: when
// something else sets the local pose between frames, that becomes the new
// rest pose, so a camera child whose pitch is eased by game code still shakes.
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Offset from the rest pose at one moment of a motion.
struct MotionPose {
  Vec3 position{0, 0, 0};  // local units added to the position
  Vec3 euler{0, 0, 0};     // degrees turned after the rest rotation
  Vec3 scale{1, 1, 1};     // multiplies the rest scale
};

struct Motion {
  // Seconds the motion lasts (a looping motion repeats with this period).
  float duration = 0.3f;
  bool loop = false;
  // Pose at `t` seconds into the motion; `amplitude` is the animator's.
  std::function<MotionPose(float t, float amplitude)> pose;
};

class Animator : public Component {
 public:
  // Playback rate of motions. Default 1.
  float speed = 1.0f;
  // Scales every motion's offsets. Default 1.
  float amplitude = 1.0f;
  // Motion that runs, looping or not, whenever the animator is enabled and
  // no triggered motion plays (riders' idle bob); "" for none. Default "".
  std::string idleMotion;
  // Process-wide: motions move their objects. A headless run, where nothing is
  // seen, switches it off; triggers are still recorded. Default true.
  static inline bool playMotions = true;

  // Records the trigger and starts its motion (instance motions first, then
  // the shared ones). Triggers without a motion are only recorded.
  void SetTrigger(const std::string& name);
  // Forgets a trigger that has not been consumed yet (the record stays).
  void ResetTrigger(const std::string& /*name*/) {}
  const std::string& lastTrigger() const { return lastTrigger_; }
  int TriggerCount(const std::string& name) const;
  // Name of the motion playing, "" when at rest.
  const std::string& playing() const { return playing_; }

  // A motion for this animator only.
  void AddMotion(const std::string& name, Motion motion) { own_[name] = std::move(motion); }
  // A motion every animator knows. Built in: "Shake" (0.3 s position
  // jitter), "Punch" (0.35 s scale pop), "Bob" (1 s up-down loop).
  static void RegisterMotion(const std::string& name, Motion motion);
  static const Motion* FindSharedMotion(const std::string& name);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Advances the playing motion by dt seconds (Update uses the frame time).
  void Advance(float dt);

 private:
  const Motion* Lookup(const std::string& name) const;
  void Start(const std::string& name);
  void ApplyOffset(const MotionPose& pose);
  void RemoveOffset();

  std::map<std::string, Motion> own_;
  std::map<std::string, int> counts_;
  std::string lastTrigger_;
  std::string playing_;
  float elapsed_ = 0;
  // What this animator added and what it left in the transform, to tell
  // its own writes from other code's.
  MotionPose applied_;
  Vec3 writtenPosition_{0, 0, 0};
  Quat writtenRotation_ = kQuatIdentity;
  Vec3 writtenScale_{1, 1, 1};
  bool hasOffset_ = false;
};

}  // namespace engine
