#pragma once
// A short sideways shake of a HUD control and everything on it (its count
// badge): the answer to a press on a power-up control with none left. It runs
// in unscaled time, so it plays while a hint or the pause holds game time.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ControlShake : public engine::Component {
 public:
  static constexpr float kSeconds = 0.4f;   // length of one shake
  static constexpr float kAmplitude = 24;   // canvas units either side at its start
  static constexpr float kSwings = 4;       // back-and-forth swings in one shake

  // For a control that is not a button (taps pass through it to the race):
  // a touch that begins within tapRadius of its centre shakes it whenever
  // this returns true. Empty: only Shake() shakes it.
  std::function<bool()> shakeOnTapWhen;
  float tapRadius = 115;  // canvas units

  // Starts a shake (a shake already running starts over from its rest place).
  void Shake();
  bool shaking() const { return left_ > 0; }
  // Shakes started so far.
  int shakes() const { return shakes_; }

  void Update() override;
  void OnDisable() override;

 private:
  bool TappedOnThis() const;
  void Place(float offset);

  float left_ = 0;  // seconds of the running shake still to go
  engine::Vec2 rest_{0, 0};
  int shakes_ = 0;
};
