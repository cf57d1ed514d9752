#include "CarSection.h"

namespace levelgen {

namespace {

// Deepest overlap of the car at `lean` with `r`, units, to `step`.
float Depth(const CarSection& car, const Rect& r, float lean, float step) {
  float depth = 0;
  while (depth < 0.5f && car.Hits(r, lean, -(depth + step))) depth += step;
  return depth;
}

}  // namespace

bool DesignObstacle(const CarSection& car, float clearLean, Rect& out) {
  constexpr float kStep = 0.005f;
  bool found = false;
  float bestDepth = kHitDepth - kStep;
  for (float top = 0.0f; top <= 0.4f; top += kStep) {
    for (float inner = 0.1f; inner <= 0.6f; inner += kStep) {
      const Rect r{inner, kBlockOuter, kBlockBottom, top};
      if (car.Hits(r, -clearLean, kClearMargin)) continue;
      const float depth = Depth(car, r, 0, kStep);
      if (depth <= bestDepth) continue;
      bool towardAlwaysHits = true;
      for (float lean = 2.5f; lean <= kMaxTowardLean && towardAlwaysHits; lean += 2.5f) {
        towardAlwaysHits = car.Hits(r, lean, -kTowardDepth);
      }
      if (!towardAlwaysHits) continue;
      bestDepth = depth;
      out = r;
      found = true;
    }
  }
  return found;
}

bool KnockOverInner(const CarSection& car, float lean, float& inner) {
  // Pieces half a unit wide and tall on the left; the car leans left (negative) to reach them.
  for (float x = 1.0f; x >= 0.3f; x -= 0.01f) {
    const Rect left{-(x + 0.5f), -x, 0.0f, 0.5f};
    if (!car.Hits(left, 0, 0.03f) && car.Hits(left, -lean, -0.04f)) {
      inner = x;
      return true;
    }
  }
  return false;
}

}  // namespace levelgen
