/*
 * Drives the game frame by frame: Frame advances the clocks, then takes the persistent scene
 * before the active one at each stage, with phase handlers run in between. Scaled time collects in
 * an accumulator that is paid out in fixed steps, so the physics step does not vary with the frame
 * rate. Once Shutdown has run, Frame does nothing.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

// Clocks are float sums; this keeps N steps in N * 0.02 s of frames.
static constexpr double kStepEpsilon = 1e-7;

Engine::Engine() {
  assert(current_ == nullptr && "only one Engine at a time");
  Time::Reset();
  current_ = this;
}

Engine::~Engine() {
  Shutdown();
  scheduler_.Clear();
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::Get() {
  assert(current_ && "no Engine: create one first");
  return *current_;
}

void Engine::AddPhaseHandler(Phase phase, std::string name, std::function<void()> fn) {
  // Removing first makes a repeated registration replace the old handler, which also moves it to
  // the end of its phase's order.
  RemovePhaseHandler(phase, name);
  handlers_.push_back({phase, std::move(name), std::move(fn)});
}

void Engine::RemovePhaseHandler(Phase phase, const std::string& name) {
  std::erase_if(handlers_, [&](const Handler& h) { return h.phase == phase && h.name == name; });
}

void Engine::RunPhase(Phase p) {
  for (size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].phase != p) continue;
    // Copied because the handler may add or remove handlers, which can move or destroy the stored
    // function while it runs.
    auto fn = handlers_[i].fn;
    fn();
  }
}

void Engine::Frame(float realDeltaSeconds) {
  if (shutDown_) return;
  Time::BeginFrame(realDeltaSeconds);
  Scene& persistent = scenes_.persistent();

  // 1. input
  RunPhase(Phase::Input);

  // 2. physics; components that have not started yet start before their first step.
  persistent.StartPending();
  if (scenes_.hasActiveScene()) scenes_.GetActiveScene().StartPending();
  accumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  // With a 0.02 s step, 0.05 s in the accumulator runs two steps and leaves about 0.01 s for the
  // next frame. The epsilon admits a step when rounding leaves the sum just short, so the
  // remainder can dip below zero and is reset after the loop.
  while (accumulator_ + kStepEpsilon >= step) {
    accumulator_ -= step;
    Time::BeginFixedStep();
    persistent.FixedUpdateAll();
    if (scenes_.hasActiveScene()) scenes_.GetActiveScene().FixedUpdateAll();
    persistent.StepModules(static_cast<float>(step));
    if (scenes_.hasActiveScene()) scenes_.GetActiveScene().StepModules(static_cast<float>(step));
    Time::EndFixedStep();
    ++fixedSteps_;
  }
  if (accumulator_ < 0) accumulator_ = 0;

  // 3. Start
  persistent.StartPending();
  if (scenes_.hasActiveScene()) scenes_.GetActiveScene().StartPending();

  // 4. Update
  persistent.UpdateAll();
  if (scenes_.hasActiveScene()) scenes_.GetActiveScene().UpdateAll();

  // 5. scheduled calls and routines
  scheduler_.Advance();

  // 6. tweens
  RunPhase(Phase::Tween);

  // 7. LateUpdate
  persistent.LateUpdateAll();
  if (scenes_.hasActiveScene()) scenes_.GetActiveScene().LateUpdateAll();
  RunPhase(Phase::LateFrame);

  // 8. end of frame
  RunPhase(Phase::EndOfFrame);
  persistent.FlushDestroyed();
  if (scenes_.hasActiveScene()) scenes_.GetActiveScene().FlushDestroyed();
  scenes_.AdvanceAsync(Time::unscaledDeltaTime());
  scenes_.ApplyPendingSwitch();
}

void Engine::Run(float seconds, float dt) {
  if (dt <= 0) return;
  // Rounds to the nearest whole frame: 1 s at 0.3 s gives 3 frames, 0.9 s in all.
  const long frames = static_cast<long>(seconds / dt + 0.5);
  for (long i = 0; i < frames; ++i) Frame(dt);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before unloading, so a Shutdown or Frame call made during the teardown returns at once.
  shutDown_ = true;
  scenes_.UnloadAll();
  scheduler_.Clear();
}

GameObject* CreateObject(std::string name, Transform* parent) {
  if (parent) return parent->gameObject().scene()->CreateObject(std::move(name), parent);
  return Engine::Get().scenes().GetActiveScene().CreateObject(std::move(name), nullptr);
}

void Destroy(GameObject* go, float delaySeconds) {
  if (!go) return;
  if (delaySeconds <= 0) {
    go->scene()->Destroy(go);
    return;
  }
  // The object may be gone when the delay ends, so the call holds a Ref and checks it rather than
  // a raw pointer.
  Ref<GameObject> ref(go);
  Engine::Get().scheduler().Invoke(nullptr, "Destroy", delaySeconds, 0, [ref] {
    if (GameObject* g = ref.get()) g->scene()->Destroy(g);
  });
}

void Destroy(Component* c) {
  if (c) c->gameObject().scene()->Destroy(c);
}

void DontDestroyOnLoad(GameObject* go) { Engine::Get().scenes().DontDestroyOnLoad(go); }

}  // namespace engine
