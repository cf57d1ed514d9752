#pragma once
// The player's head car seen from behind: its hit box (read from the
// coaster's head-car template) as a rectangle in the track's cross-section
// (x to the track's right, y up), turned by the car's lean about its body's
// pivot. A positive lean tips the top of the car to the right, as a drag to
// the right does. With this the generator places obstacles that the upright
// car hits, that a lean toward them never clears, and that a lean away from
// them does clear.
#include <string>

#include "platform/core/Math.h"

namespace levelgen {

// An axis-aligned rectangle of the cross-section, units.
struct Rect {
  float x0, x1, y0, y1;
};

struct CarSection {
  engine::Vec2 pivot{0, 0};    // where the body turns, relative to the track's centre line
  engine::Vec2 center{0, 0.3f};  // hit box centre relative to the pivot
  engine::Vec2 size{0.9f, 0.5f};  // hit box width and height

  // The head car of coaster 0's template; false with a message when the template has no hit box.
  static bool FromTemplate(CarSection& out, std::string& error);

  // The leaned hit box overlaps `r` grown by `margin` on every side (a
  // negative margin asks for an overlap at least that deep).
  bool Hits(const Rect& r, float leanDeg, float margin) const;
};

// Lean, degrees, that the player must take away from an obstacle to pass it.
// The hit box is wide and low and turns about the centre line, so only its
// upper corner swings clear: a block on one half of the track needs a firm lean.
inline constexpr float kClearLean = 48;
// Clearance at that lean, and the least overlap of an upright pass, units.
inline constexpr float kClearMargin = 0.05f, kHitDepth = 0.1f;
// Largest lean checked toward an obstacle, degrees.
inline constexpr float kMaxLean = 70;

// The cross-section of a block standing on the right side of the track from
// `bottom` up (mirror its x for the left), its inner face placed so that the
// upright car hits it by kHitDepth, no lean toward it up to kMaxLean clears
// it, and a lean of kClearLean away clears it by kClearMargin; false when the
// car's shape allows none.
bool DesignSideObstacle(const CarSection& car, float width, float height, float bottom, Rect& out);

}  // namespace levelgen
