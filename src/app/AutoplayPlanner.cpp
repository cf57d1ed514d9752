#include "app/AutoplayPlanner.h"

#include <algorithm>
#include <cmath>

namespace app {

size_t TablePlace(float lean) {
  // Not below zero, so truncation is the floor.
  const float at = (std::min(std::max(lean, -kTableLean), kTableLean) + kTableLean) / kTableStep;
  return static_cast<size_t>(at);
}

Pass PassOf(const PassingTable& table, size_t place) {
  const size_t next = std::min(place + 1, table.size() - 1);
  return std::max(table[place], table[next]);
}

void Tally(Outlook& o, const LeanCourse& c, Pass pass) {
  if (c.covered) return;
  if (!c.obstacle) {
    if (pass == Pass::Touch) o.cost -= c.reward;
    return;
  }
  if (pass == Pass::Touch) {
    o.cost += c.hitCost;
    if (o.firstHitSeconds < 0) o.firstHitSeconds = c.seconds;
  } else if (pass == Pass::Close) {
    o.cost += c.closeCost;
  }
}

float PlanPenalty(const Plan& plan, float leanTarget) {
  // The body takes about a second to come back from a deep lean when the
  // next obstacle wants the other side.
  return 0.05f * std::fabs(plan.first - leanTarget) + 0.08f * (std::fabs(plan.first) + std::fabs(plan.then)) * 0.5f;
}

namespace {

// What the things [from, to) cost under a plan, added to what was met before them (o).
Outlook Look(const std::vector<LeanCourse>& courses, const std::vector<const PassingTable*>& tables, float first,
             float then, Outlook o, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) Tally(o, courses[i], PassAt(*tables[i], PredictLean(courses[i], first, then)));
  return o;
}

}  // namespace

Plan ChoosePlan(const std::vector<LeanCourse>& courses, const std::vector<const PassingTable*>& tables,
                float leanTarget, bool switches, const PlanChoices& choices) {
  const size_t n = courses.size();
  // Things reached before the second target can matter come first (the
  // courses run in order of arrival); what a plan meets there depends on its
  // first target only, so it is looked at once per first target.
  size_t split = 0;
  while (split < n && courses[split].stage < 2) ++split;
  Plan best{leanTarget, leanTarget, Look(courses, tables, leanTarget, leanTarget, {}, 0, n)};
  best.outlook.cost += PlanPenalty(best, leanTarget);
  // What meeting each thing costs (below zero: earns) at each place of its
  // passing table: the plans below add up entries instead of tallying passes.
  std::vector<float> costs(n * kTablePlaces);
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = 0; k < kTablePlaces; ++k) {
      Outlook o;
      Tally(o, courses[i], PassOf(*tables[i], k));
      costs[i * kTablePlaces + k] = o.cost;
    }
  }
  // The least each thing met after the switch can cost, whatever the second target.
  std::vector<float> least(n);
  for (size_t i = split; i < n; ++i) {
    least[i] = *std::min_element(costs.begin() + i * kTablePlaces, costs.begin() + (i + 1) * kTablePlaces);
  }
  std::vector<float> afterFirst(n);
  bool planned = false;
  for (float first = -choices.maxLean; first <= choices.maxLean + 1e-3f; first += choices.leanStep) {
    float nearCost = 0;
    for (size_t i = 0; i < split; ++i) {
      nearCost += costs[i * kTablePlaces + TablePlace(PredictLean(courses[i], first, first))];
    }
    // No plan with this first target costs less than this bound (a float sum
    // does not shrink when its terms grow), so if it cannot beat the best so
    // far, none of its second targets can.
    float bound = nearCost;
    for (size_t i = split; i < n; ++i) bound += least[i];
    bound += PlanPenalty({first, 0, {}}, leanTarget);
    if (!(bound < best.outlook.cost - 1e-3f)) continue;
    // Where the first target has brought the body by the time the second takes over.
    for (size_t i = split; i < n; ++i) afterFirst[i] = FirstLean(courses[i], first);
    // The second target is a rougher guess: it is dragged for again once the
    // first obstacle is passed, so a coarser choice of it serves.
    // With no obstacle ahead to pass, the second target is the first.
    const float thenFrom = switches ? -choices.maxLean : first;
    const float thenTo = switches ? choices.maxLean + 1e-3f : first;
    for (float then = thenFrom; then <= thenTo; then += choices.thenStep) {
      float cost = nearCost;
      for (size_t i = split; i < n; ++i) {
        cost += costs[i * kTablePlaces + TablePlace(ThenLean(courses[i], afterFirst[i], then))];
      }
      Plan plan{first, then, {cost, -1}};
      plan.outlook.cost += PlanPenalty(plan, leanTarget);
      if (plan.outlook.cost < best.outlook.cost - 1e-3f) {
        best = plan;
        planned = true;
      }
    }
  }
  // The chosen plan's first hit, tallied in full (its cost comes out the same).
  if (planned) {
    Outlook o = Look(courses, tables, best.first, best.first, {}, 0, split);
    for (size_t i = split; i < n; ++i) {
      Tally(o, courses[i], PassAt(*tables[i], ThenLean(courses[i], FirstLean(courses[i], best.first), best.then)));
    }
    best.outlook.firstHitSeconds = o.firstHitSeconds;
  }
  return best;
}

}  // namespace app
