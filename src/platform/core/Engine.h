#pragma once
// The frame loop. One frame, in this order:
//  1. input is polled (Input phase handlers);
//  2. physics: while the scaled-time accumulator holds a fixed step (0.02 s),
//     every FixedUpdate, then each scene module's step (the physics world
//     steps and dispatches trigger enter / exit);
//  3. Start for components that have not started;
//  4. Update;
//  5. scheduled calls and routine continuations that are due;
//  6. tweens (Tween phase handlers);
//  7. LateUpdate;
//  8. end of frame: EndOfFrame handlers (settings commit, render), deferred
//     destroys, a pending scene switch.
// Only the active scene and the persistent scene run.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"

namespace engine {

enum class Phase { Input, Tween, LateFrame, EndOfFrame };

class Engine {
 public:
  // Resets the clocks and becomes the current engine.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet() { return current_; }

  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }

  // Hooks a module into the frame. Handlers of one phase run in the order added.
  void AddPhaseHandler(Phase phase, std::string name, std::function<void()> fn);
  void RemovePhaseHandler(Phase phase, const std::string& name);

  // Runs one frame of realDeltaSeconds.
  void Frame(float realDeltaSeconds);
  // Runs frames of dt until `seconds` of real time have passed.
  void Run(float seconds, float dt);
  // Physics steps taken since start.
  long fixedSteps() const { return fixedSteps_; }
  // Unloads every scene (OnDisable / OnDestroy run).
  void Shutdown();
  // The game asks to end (the exit prompt's Yes): the runner commits the
  // saved settings and stops after the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void RunPhase(Phase p);
  struct Handler {
    Phase phase;
    std::string name;
    std::function<void()> fn;
  };
  static inline Engine* current_ = nullptr;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::vector<Handler> handlers_;
  double accumulator_ = 0;
  long fixedSteps_ = 0;
  bool shutDown_ = false;
  bool quitRequested_ = false;
};

// Shorthands on the current engine.
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* go, float delaySeconds = 0);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
