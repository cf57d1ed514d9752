#pragma once
// Calls posted from any thread (the web worker, the simulated outside
// services) and run on the main thread, in the order posted, at the start of
// the next frame (the Input phase) once Install has hooked the queue into the
// engine. A call posted while the queue drains runs in the next drain, so one
// drain never loops on calls that post again.
#include <functional>

namespace engine {

class Engine;

class MainThreadQueue {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> fn);
  // Runs every call posted before this drain began; main thread only.
  // Returns how many ran.
  static int Drain();
  // Calls waiting.
  static int pending();
  // Drops every waiting call (engine shut-down, tests).
  static void Clear();
  // Drains the queue once per frame at the start of the Input phase.
  static void Install(Engine& engine);
};

}  // namespace engine
