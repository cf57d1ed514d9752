/*
 * Hands calls from any thread to the main thread through one mutex-guarded list that Post fills
 * and Drain empties.
 */
#include "platform/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
namespace {

struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
};

QueueState& State() {
  static QueueState state;
  return state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  s.calls.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> due;
  {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    // Swapping under the lock and running after its release lets a call post again without
    // deadlocking on the mutex.
    due.swap(s.calls);
  }
  for (auto& fn : due) fn();
  return static_cast<int>(due.size());
}

int MainThreadQueue::pending() {
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.calls.size());
}

void MainThreadQueue::Clear() {
  // Declared before the lock so it is destroyed after the unlock; destructors of the dropped calls
  // then run without the mutex held.
  std::vector<std::function<void()>> dropped;
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  dropped.swap(s.calls);
}

void MainThreadQueue::Install(Engine& engine) {
  engine.AddPhaseHandler(Phase::Input, "main-thread-queue", [] { Drain(); });
}

}  // namespace engine
