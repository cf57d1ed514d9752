#pragma once
// Scheduled calls by operation name and running routines, both advanced once
// per frame after Update. Entries whose owner is gone are dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // repeatSeconds <= 0: once.
  void Invoke(const Component* owner, const std::string& name, float delaySeconds,
              float repeatSeconds, std::function<void()> fn);
  void CancelInvoke(const Component* owner, const std::string& name);
  void CancelAllInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  bool IsInvokingAny(const Component* owner) const;

  RoutineHandle Start(const Component* owner, Routine routine);
  void Stop(const Component* owner, RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t runningRoutines() const;

  // Runs the calls that are due, then the routines whose wait is over.
  void Advance();
  // Drops everything (engine shut-down).
  void Clear();

 private:
  struct Call {
    const Component* owner;
    std::weak_ptr<const void> life;
    std::string name;
    double due;
    float repeat;
    std::function<void()> fn;
    std::uint64_t order;
    bool cancelled = false;
  };
  struct Running {
    const Component* owner;
    std::weak_ptr<const void> life;
    Routine::Handle h;
    std::uint64_t id;
    bool stopped = false;
    bool inside = false;  // being resumed right now
  };
  void RunCalls();
  void RunRoutines();
  static bool Step(Routine::Handle h);
  void Compact();

  std::vector<Call> calls_;
  std::vector<std::unique_ptr<Running>> routines_;
  std::uint64_t nextOrder_ = 1;
  std::uint64_t nextRoutine_ = 1;
  bool advancing_ = false;
};

}  // namespace engine
