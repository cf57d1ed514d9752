#pragma once
// The shape of a generated track: a flowing line of curves and hills with a
// flat straight at the start (the departure) and at the end (the finish and
// the run-out). The line always heads forward (never more than kMaxYaw off
// the +z axis), so it can never cross itself, and it stays near x = 0 so
// the level's ground lies under it.
#include <vector>

#include "Rng.h"
#include "platform/core/Math.h"

namespace levelgen {

struct TrackStyle {
  float length = 640;        // units of line wanted
  float difficulty = 0;      // 0 (first track) .. 1 (last): tighter curves, bigger hills
  float flatStart = 50;      // units of flat straight at the start
  float flatEnd = 70;        // units of flat straight at the end
};

// Degrees the line may turn away from +z.
inline constexpr float kMaxYaw = 70;
// Highest and lowest the line goes, units (the ground lies at -6).
inline constexpr float kTopHeight = 13, kBottomHeight = -1.5f;

// The track's anchor points in containers of about a dozen, in running order.
std::vector<std::vector<engine::Vec3>> ShapeTrack(Rng& rng, const TrackStyle& style);

}  // namespace levelgen
