#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine Fall(float delay) { co_await Wait(delay); ... }
//   StartRoutine(Fall(0.5f));
//
// A routine is owned by the component that starts it: it stops when that
// component is destroyed or its object deactivated. Write routines as member
// functions or free functions taking their arguments by value; a lambda
// coroutine with captures dies with the lambda object.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

namespace detail {
enum class WaitKind { None, GameTime, UnscaledTime, NextFrame, Until, Child };
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    detail::WaitKind kind = detail::WaitKind::None;
    double until = 0;          // time mark for GameTime / UnscaledTime
    std::int64_t frame = 0;    // frame the wait began, for NextFrame
    std::function<bool()> pred;
    Handle child;              // nested routine being waited on (owned)
  };

  struct promise_type {
    Wait wait;
    ~promise_type();
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame over to the runner.
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // `co_await Other()` inside a routine runs Other at once and resumes the
  // caller when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle h_;
};

// Identifies a started routine; 0 is none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
  Routine::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after `seconds` of game time (held while the time scale is 0).
detail::WaitAwaiter Wait(float seconds);
// Resumes after `seconds` of real time, whatever the time scale.
detail::WaitAwaiter WaitUnscaled(float seconds);
// Resumes in the next frame.
detail::WaitAwaiter NextFrame();
// Resumes in the first later frame in which pred() holds.
detail::WaitAwaiter Until(std::function<bool()> pred);

}  // namespace engine
