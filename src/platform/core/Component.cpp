/*
 * Keeps a component's enabled state, its OnEnable and OnDisable calls and its place on the scene's
 * per-frame lists in step, and forwards timed calls and routines to the engine's scheduler. The
 * component passes itself as the owner, so cancelling and querying concern its own entries. When
 * no engine exists, scheduling does nothing and queries return false.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Log.h"

namespace engine {

// This and the three accessors below need an attached component, as they use gameObject_ without a
// check.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetRunsUpdate(bool runs) {
  // Hook bits are 1, 2 and 4. A class with all three goes from 7 to 5 when turned off and back to
  // 7; one without Update stays at 5 either way.
  const unsigned hooks = runs ? (frameHooks_ | (classHooks_ & kRunsUpdate)) : (frameHooks_ & ~kRunsUpdate);
  if (hooks == frameHooks_) return;
  frameHooks_ = hooks;
  if (Scene* scene = gameObject_ ? gameObject_->scene() : nullptr) scene->Relist(this);
}

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  ++activityChanges_;
  // On an inactive or not yet awoken component only the flag and the change counter move; no hook
  // runs here.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (on && !enabledCalled_) {
    RunOnEnable();
  } else if (!on && enabledCalled_) {
    RunOnDisable();
  }
}

void Component::RunOnEnable() {
  // Set before the hook, so that an OnEnable which disables its own component gets the matching
  // OnDisable. Relisting comes last and so sees the state the hook left.
  enabledCalled_ = true;
  OnEnable();
  if (Scene* scene = gameObject_->scene()) scene->Relist(this);
}

void Component::RunOnDisable() {
  enabledCalled_ = false;
  OnDisable();
  if (Scene* scene = gameObject_->scene()) scene->Relist(this);
}

static Scheduler* CurrentScheduler() {
  Engine* e = Engine::TryGet();
  return e ? &e->scheduler() : nullptr;
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
  if (auto* s = CurrentScheduler()) s->Invoke(this, name, delaySeconds, 0, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
  // Invoke passes a repeat of 0 for a single call, so a repeating one must be above that.
  if (repeatSeconds <= 0) {
    Log::Error("InvokeRepeating(", name, ") needs a repeat time above 0");
    return;
  }
  if (auto* s = CurrentScheduler()) s->Invoke(this, name, delaySeconds, repeatSeconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
  if (auto* s = CurrentScheduler()) s->CancelInvoke(this, name);
}

void Component::CancelInvoke() {
  if (auto* s = CurrentScheduler()) s->CancelAllInvokes(this);
}

bool Component::IsInvoking(const std::string& name) const {
  auto* s = CurrentScheduler();
  return s && s->IsInvoking(this, name);
}

bool Component::IsInvoking() const {
  auto* s = CurrentScheduler();
  return s && s->IsInvokingAny(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  auto* s = CurrentScheduler();
  if (!s) return {};
  // Only the object's activity counts: a disabled component on an active object can still start
  // routines. A refused start returns an empty handle.
  if (gameObject_ && !gameObject_->activeInHierarchy()) {
    Log::Warn("routine not started: object '", gameObject_->name, "' is inactive");
    return {};
  }
  return s->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (auto* s = CurrentScheduler()) s->Stop(this, handle);
}

void Component::StopAllRoutines() {
  if (auto* s = CurrentScheduler()) s->StopAll(this);
}

}  // namespace engine
