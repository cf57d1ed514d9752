#pragma once
// An ease-in spin: after a delay the per-frame rotation grows toward
// RotateOffset and is applied about the object's own axes every frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RotateObject : public engine::Component {
 public:
  // Per-frame rotation the spin settles at, Euler degrees.
  engine::Vec3 RotateOffset{0, 0, 0};
  // Current per-frame rotation, Euler degrees (starts at its scene value).
  engine::Vec3 RotateMulti{0, 0, 0};
  // Seconds after creation before the spin starts (0).
  float m_delay = 0;
  // Game time of creation, seconds.
  float m_Time = 0;

  void Awake() override;
  void Update() override;
};
