#pragma once
// An effect that switches its object off a while after it is switched on
// (crash bursts, pickup sparkles).
#include "platform/core/Component.h"

class Disableit : public engine::Component {
 public:
  float disabletimer = 3;  // seconds from enabling to switching off

  void OnEnable() override;
  // Deactivates the object.
  void Disableeffect();
};
