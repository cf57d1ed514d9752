#pragma once
// Obstacle shapes fitted to the player's head car seen from behind (its hit
// box from the coaster's head-car template, scenes::CarSection).
//
// The body turns about a pivot at its bottom, so a lean moves the car's top
// sideways but lifts the side it leans away from: at 20 degrees the right
// lower corner rises by about 0.15. An obstacle is therefore a low block on
// one half of the track, across that rail: the upright car runs into it, a
// moderate lean away lifts the car's near side over it, and a lean toward it
// only presses that side down into it. (A beam higher up does not work: a
// lean toward it of 30-45 degrees ducks the car's top corner under it.)
#include <string>

#include "scenes/LevelCheck.h"

namespace levelgen {

using CarSection = scenes::CarSection;
using Rect = scenes::SectionRect;

// Clearance at the level's design lean away, and the least overlap of an upright pass, units.
inline constexpr float kClearMargin = 0.05f, kHitDepth = 0.06f;
// Overlap kept at every lean toward an obstacle up to kMaxTowardLean degrees, units.
inline constexpr float kTowardDepth = 0.04f, kMaxTowardLean = 80;
// Design leans away, degrees: the easiest levels ask for this lean, the
// hardest for the most; both stay well inside the validator's limit.
inline constexpr float kEasiestLean = 20, kHardestLean = 28;
// The block's outer side (past the track's edge) and its bottom (below the rails), units.
inline constexpr float kBlockOuter = 1.2f, kBlockBottom = -0.5f;

// The cross-section of a low block on the right half of the track (mirror
// its x for the left): a lean of `clearLean` away passes it by kClearMargin,
// every lean toward it up to kMaxTowardLean hits it by kTowardDepth, and the
// upright car hits it by at least kHitDepth: the deepest such block, so that
// a small lean is not enough. False when the car's shape allows none.
bool DesignObstacle(const CarSection& car, float clearLean, Rect& out);

// Inner face of knock-over pieces beside the track (units from the centre
// line, on the side the car leans to): out of reach upright, knocked by a
// lean of `lean`. False when the car's shape allows none.
bool KnockOverInner(const CarSection& car, float lean, float& inner);

}  // namespace levelgen
