#pragma once
// Frame and physics clocks. Game time stops while the time scale is 0;
// unscaled time always runs.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of the current frame, scaled and capped at maximumDeltaTime;
  // fixedDeltaTime while physics steps run.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Physics step in seconds (0.02).
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // Longest frame the game clock takes, in seconds (1/3).
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  // Game seconds since start (scaled); during a physics step, the step's time.
  static double time() { return inFixedStep_ ? fixedTime_ : time_; }
  static double fixedTime() { return fixedTime_; }
  static double unscaledTime() { return unscaledTime_; }
  static std::int64_t frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // Engine side: set up a fresh clock, and advance it one frame.
  static void Reset();
  static void BeginFrame(float realDeltaSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline double time_ = 0;
  static inline double fixedTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline std::int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
