#pragma once
// The bot's planner: of the plans of two lean targets (one now, one once the
// first obstacle ahead is passed), the one whose predicted passes of the
// volumes ahead cost least. Each volume comes with its passing table: how the
// head car's hit box passes it at each lean (measured once by the driver).
// Pure: it sees numbers and tables, not the game.
#include <cstddef>
#include <vector>

#include "app/AutoplayLean.h"

namespace app {

// How the head car passes a volume: clear, close by, or touching it.
enum class Pass : unsigned char { Clear, Close, Touch };

// A passing table has one entry per lean from -kTableLean to kTableLean in kTableStep degrees.
constexpr float kTableLean = 90, kTableStep = 5.0f;
constexpr size_t kTablePlaces = static_cast<size_t>(2 * kTableLean / kTableStep) + 1;
using PassingTable = std::vector<Pass>;
// The place in a passing table that a lean is read at, and the pass read there
// (the worse of the two measured leans around the place).
size_t TablePlace(float lean);
Pass PassOf(const PassingTable& table, size_t place);
inline Pass PassAt(const PassingTable& table, float lean) { return PassOf(table, TablePlace(lean)); }

// What the head car meets with one plan.
struct Outlook {
  float cost = 0;
  float firstHitSeconds = -1;  // arrival at the first obstacle it hits; -1 none
};
// Adds what meeting one thing ahead with `pass` costs or earns.
void Tally(Outlook& o, const LeanCourse& c, Pass pass);

// Lean target now, and the one taken once the first obstacle ahead is passed; degrees.
struct Plan {
  float first = 0, then = 0;
  Outlook outlook;
};

// The targets the planner tries, degrees either side, and their steps.
struct PlanChoices {
  float maxLean = 75, leanStep = 5, thenStep = 15;
};

// A drag now costs a little, and so does a deep lean.
float PlanPenalty(const Plan& plan, float leanTarget);

// The best plan for the things ahead, in order of arrival: their courses
// (CourseTo) and passing tables. Staying on `leanTarget` is the plan to beat;
// `switches` says an obstacle lies ahead, after which the second target holds.
Plan ChoosePlan(const std::vector<LeanCourse>& courses, const std::vector<const PassingTable*>& tables,
                float leanTarget, bool switches, const PlanChoices& choices = {});

}  // namespace app
