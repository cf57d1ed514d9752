#pragma once
// The toast strip's appearance: every time its object is enabled it grows in
// from nothing, stays a while and shrinks away again (unscaled time, so a
// paused game shows its toasts too). Enabling it again restarts it.
#include "platform/core/Component.h"

class ToastAnim : public engine::Component {
 public:
  float InTime = 0.3f;    // seconds of the entrance
  float StayTime = 2.0f;  // seconds fully shown
  float OutTime = 0.3f;   // seconds of the exit

  void OnEnable() override;
};
