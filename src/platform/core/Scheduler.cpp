/*
 * Keeps two lists, delayed calls and running coroutines, and moves both forward once per Advance:
 * due calls first, then routines, then Compact frees what was cancelled or has finished.
 * Cancelling and stopping first set a flag, so user code may do either from inside a call or
 * routine while the lists are being walked. A routine's progress lives in the wait record of its
 * promise: the awaiters at the end fill it in, and Step tests it and resumes the coroutine.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

// Clocks advance in float steps; this keeps a wait of exactly N frames from
// slipping one frame late.
static constexpr double kTimeEpsilon = 1e-6;

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  calls_.clear();
  for (auto& r : routines_) {
    if (r->h && !r->inside) r->h.destroy();
    r->h = {};
  }
  routines_.clear();
}

// ---- scheduled calls --------------------------------------------------------

void Scheduler::Invoke(const Component* owner, const std::string& name, float delaySeconds,
                       float repeatSeconds, std::function<void()> fn) {
  Call c{owner, owner ? owner->LifeToken() : std::weak_ptr<const void>{}, name,
         Time::time() + std::max(0.0f, delaySeconds), repeatSeconds, std::move(fn), nextOrder_++};
  calls_.push_back(std::move(c));
}

// Marks every matching call, duplicates included; the entries stay in the list until the next
// Compact.
void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
  for (auto& c : calls_) {
    if (c.owner == owner && c.name == name) c.cancelled = true;
  }
}

void Scheduler::CancelAllInvokes(const Component* owner) {
  for (auto& c : calls_) {
    if (c.owner == owner) c.cancelled = true;
  }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && c.name == name && !c.life.expired();
  });
}

bool Scheduler::IsInvokingAny(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && !c.life.expired();
  });
}

void Scheduler::RunCalls() {
  const double now = Time::time() + kTimeEpsilon;
  // Due calls run in the order of their due time, then of scheduling. A call
  // may schedule or cancel others, so each is looked up again by its order
  // number just before it runs.
  std::vector<std::pair<double, std::uint64_t>> due;
  // The due list is fixed here: a call scheduled by one of these, even with no delay, waits for
  // the next Advance.
  for (const auto& c : calls_) {
    if (!c.cancelled && c.due <= now) due.emplace_back(c.due, c.order);
  }
  if (due.empty()) return;
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const std::uint64_t order = entry.second;
    auto it = std::find_if(calls_.begin(), calls_.end(), [order](const Call& c) { return c.order == order; });
    if (it == calls_.end() || it->cancelled) continue;
    // The owner is tested first because an ownerless call has an empty token, which also reads as
    // expired.
    if (it->owner && it->life.expired()) {
      it->cancelled = true;
      continue;
    }
    // Run from a copy: if the call schedules another, calls_ may reallocate and destroy the stored
    // function while it executes.
    std::function<void()> fn = it->fn;
    if (it->repeat > 0) {
      // Counted from the due time, not from now, so repeats don't drift: due at 1.0 with repeat
      // 0.5 and run at 1.02, it is next due at 1.5. Done before the call runs, so that the call
      // can cancel its own repeat.
      it->due += it->repeat;
    } else {
      it->cancelled = true;
    }
    fn();  // may add to calls_; `it` is not used after this
  }
}

// ---- routines ---------------------------------------------------------------

RoutineHandle Scheduler::Start(const Component* owner, Routine routine) {
  // Takes the coroutine over from the Routine, whose destructor would otherwise destroy it on
  // return.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto r = std::make_unique<Running>();
  r->owner = owner;
  r->life = owner ? owner->LifeToken() : std::weak_ptr<const void>{};
  r->h = h;
  r->id = nextRoutine_++;
  // Stays valid if the body starts more routines and routines_ grows, since each entry is its own
  // heap object.
  Running* raw = r.get();
  routines_.push_back(std::move(r));
  // The body runs up to its first wait right here, before Start returns. The flag keeps Compact
  // from destroying the coroutine if the body stops itself meanwhile.
  raw->inside = true;
  h.resume();
  raw->inside = false;
  const RoutineHandle handle{raw->id};
  if (h.done() || raw->stopped) {
    h.destroy();
    raw->h = {};
    raw->stopped = true;
    // During Advance, RunRoutines is walking the list by index, so erasing is left to the end of
    // the pass.
    if (!advancing_) Compact();
  }
  return handle;
}

void Scheduler::Stop(const Component* owner, RoutineHandle handle) {
  for (auto& r : routines_) {
    // A routine that stops itself still runs on to its next suspension, and is destroyed only
    // after that.
    if (r->id == handle.id && r->owner == owner) r->stopped = true;
  }
  if (!advancing_) Compact();
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& r : routines_) {
    if (r->owner == owner) r->stopped = true;
  }
  if (!advancing_) Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& r) { return r->id == handle.id && !r->stopped && r->h; });
}

size_t Scheduler::runningRoutines() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& r) { return !r->stopped && r->h; }));
}

// Resumes h if its wait is over; true once it has run to its end.
bool Scheduler::Step(Routine::Handle h) {
  auto& w = h.promise().wait;
  bool ready = false;
  switch (w.kind) {
    case detail::WaitKind::None:
      ready = true;
      break;
    case detail::WaitKind::GameTime:
      // The frame test makes even a zero wait last one frame: begun in frame 10, it resumes in
      // frame 11 at the earliest.
      ready = Time::frameCount() > w.frame && Time::time() + kTimeEpsilon >= w.until;
      break;
    case detail::WaitKind::UnscaledTime:
      ready = Time::frameCount() > w.frame && Time::unscaledTime() + kTimeEpsilon >= w.until;
      break;
    case detail::WaitKind::NextFrame:
      ready = Time::frameCount() > w.frame;
      break;
    case detail::WaitKind::Until:
      ready = Time::frameCount() > w.frame && w.pred && w.pred();
      break;
    case detail::WaitKind::Child:
      // Recurses to the innermost child, the one with a real wait. When a child ends, its parent
      // resumes in the same frame.
      if (Step(w.child)) {
        w.child.destroy();
        w.child = {};
        ready = true;
      }
      break;
  }
  if (!ready) return false;
  // Cleared before resuming, because the body records its next wait in this same field.
  w = Routine::Wait{};
  h.resume();
  return h.done();
}

void Scheduler::RunRoutines() {
  // Routines started during this pass have already run to their first wait, so they are left for
  // the next one.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Running* r = routines_[i].get();
    if (r->stopped || !r->h) continue;
    if (r->owner && r->life.expired()) {
      r->stopped = true;
      continue;
    }
    r->inside = true;
    const bool done = Step(r->h);
    r->inside = false;
    if (done) r->stopped = true;
  }
}

void Scheduler::Compact() {
  for (auto& r : routines_) {
    if (r->stopped && r->h && !r->inside) {
      r->h.destroy();
      r->h = {};
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& r) { return r->stopped && !r->inside && !r->h; }),
                  routines_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());
}

void Scheduler::Advance() {
  advancing_ = true;
  RunCalls();
  RunRoutines();
  advancing_ = false;
  Compact();
}

// ---- Routine and its awaiters -----------------------------------------------

Routine::promise_type::~promise_type() {
  // Destroying a routine thus also destroys the child it waits for, and so on down the chain.
  if (wait.child) wait.child.destroy();
}

void Routine::promise_type::unhandled_exception() {
  Log::Error("routine ended by an exception");
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  // The child starts at once. If it ends without waiting, returning false lets the parent go on
  // without suspending.
  child.resume();
  if (child.done()) {
    child.destroy();
    child = {};
    return false;
  }
  // The parent's promise now owns the child; the awaiter's handle is cleared so that there is one
  // owner.
  parent.promise().wait = Wait{detail::WaitKind::Child, 0, 0, {}, child};
  child = {};
  return true;
}

detail::WaitAwaiter Wait(float seconds) {
  // The deadline is fixed when Wait is called: 2 seconds asked for at time 10 end at 12.
  return {Routine::Wait{detail::WaitKind::GameTime, Time::time() + seconds, Time::frameCount(), {}, {}}};
}

detail::WaitAwaiter WaitUnscaled(float seconds) {
  return {Routine::Wait{detail::WaitKind::UnscaledTime, Time::unscaledTime() + seconds,
                        Time::frameCount(), {}, {}}};
}

detail::WaitAwaiter NextFrame() {
  return {Routine::Wait{detail::WaitKind::NextFrame, 0, Time::frameCount(), {}, {}}};
}

detail::WaitAwaiter Until(std::function<bool()> pred) {
  return {Routine::Wait{detail::WaitKind::Until, 0, Time::frameCount(), std::move(pred), {}}};
}

}  // namespace engine
