#pragma once
// Behaviour attached to a GameObject. The engine calls the lifecycle hooks in
// the frame order of Engine::Frame; see Engine.h.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  // False for a component made on its own, outside any object.
  bool attached() const { return gameObject_ != nullptr; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Enabled flag; changing it on an active object calls OnEnable / OnDisable.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // ---- lifecycle, overridden by game components -------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // ---- scheduled calls by operation name, in game time ----------------------
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                       std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // ---- timed sequences owned by this component ------------------------------
  // Runs the routine at once up to its first wait. It stops when this
  // component is destroyed or its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Which per-frame hooks the component's class overrides (kRunsFixedUpdate,
  // kRunsUpdate, kRunsLateUpdate); the scene calls only those.
  static constexpr unsigned kRunsFixedUpdate = 1, kRunsUpdate = 2, kRunsLateUpdate = 4;
  unsigned frameHooks() const { return frameHooks_; }
  // Takes the component off its scene's per-frame Update calls (false) or
  // puts it back (true): for a component whose Update has nothing to do in
  // its present role. A class that does not override Update stays off.
  void SetRunsUpdate(bool runs);
  // True once Awake has run.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Scene;
  // OnEnable / OnDisable with their bookkeeping: the flag, and the place on
  // the scene's per-frame lists (a component about to go leaves those by
  // being unregistered instead).
  void RunOnEnable();
  void RunOnDisable();
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // OnEnable has run without a matching OnDisable.
  bool enabledCalled_ = false;
  unsigned frameHooks_ = kRunsFixedUpdate | kRunsUpdate | kRunsLateUpdate;
  unsigned classHooks_ = frameHooks_;  // the hooks the class overrides
  // Place in its scene's hook lists (the order it registered there), and the
  // lists it is in now.
  std::uint64_t listOrder_ = 0;
  unsigned listed_ = 0;
  // Counts every change of an enabled flag or of an object's activity, across
  // the process: a scene's components waiting to start can only become
  // startable when it moved.
  static inline std::uint64_t activityChanges_ = 0;
};

}  // namespace engine
