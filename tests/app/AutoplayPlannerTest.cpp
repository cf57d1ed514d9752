// The bot's pure parts: the lean model's course to a thing ahead, and the
// planner's choice of lean targets over the passing tables of the things ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AutoplayLean.h"
#include "app/AutoplayPlanner.h"

namespace app {
namespace {

// ---- lean model ------------------------------------------------------------------

// At 0.02 s a frame the body closes 5 % of its gap each frame; a drag of
// 0.1 s plays for 3.5 frames before its target holds.
struct CourseCase {
  const char* label;
  float seconds, switchSeconds;
  int stage;
  float first, then;  // the plan
  float lean;         // predicted on arrival, degrees
  float tolerance;
};

class LeanModel : public ::testing::TestWithParam<CourseCase> {};

TEST_P(LeanModel, PredictsTheBodysLeanOnArrival) {
  const CourseCase& c = GetParam();
  const LeanNow now{0, 20, 0.02f, 0.05f, 0.1f, 4};  // upright, heading for 20 degrees
  const LeanCourse course = CourseTo(now, c.switchSeconds, c.seconds);
  EXPECT_EQ(course.stage, c.stage);
  EXPECT_NEAR(PredictLean(course, c.first, c.then), c.lean, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, LeanModel,
    ::testing::Values(
        // Two frames: still inside the drag, the current target alone: 20 - 20 * 0.95^2.
        CourseCase{"WithinTheDragOnlyTheCurrentTargetCounts", 0.04f, -1, 0, -60, 60, 1.95f, 1e-4f},
        // Ten seconds with no obstacle to pass: the first target holds and is reached.
        CourseCase{"LongWithoutASwitchReachesTheFirstTarget", 10, -1, 1, -30, 60, -30, 0.01f},
        // Ten seconds with a switch after 0.2 s: the second target is reached.
        CourseCase{"LongAfterASwitchReachesTheSecondTarget", 10, 0.2f, 2, -30, 40, 40, 0.01f},
        // Arrival before the switch: the first target only, 0.95^(50 - 3.5) of the way left.
        CourseCase{"ArrivalBeforeTheSwitchFollowsTheFirstTarget", 1, 2, 1, 0, 90,
                   0 + (20 - 20 * std::pow(0.95f, 3.5f)) * std::pow(0.95f, 46.5f), 1e-3f}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- planner ---------------------------------------------------------------------

// A passing table that is `inside` for leans in [from, to] degrees and clear elsewhere.
PassingTable Table(float from, float to, Pass inside = Pass::Touch) {
  PassingTable t(kTablePlaces, Pass::Clear);
  for (size_t i = 0; i < kTablePlaces; ++i) {
    const float lean = -kTableLean + static_cast<float>(i) * kTableStep;
    if (lean >= from && lean <= to) t[i] = inside;
  }
  return t;
}

// A thing reached in `seconds`, the body upright and heading nowhere else.
LeanCourse Course(float seconds, bool obstacle, float reward = 0, bool covered = false) {
  LeanCourse c = CourseTo(LeanNow{0, 0, 0.02f, 0.05f, 0.1f, 4}, -1, seconds);
  c.obstacle = obstacle;
  c.reward = reward;
  c.covered = covered;
  c.hitCost = 1000;
  c.closeCost = 15;
  return c;
}

struct PlanCase {
  const char* label;
  std::vector<LeanCourse> courses;
  std::vector<PassingTable> tables;
  bool moves;            // the plan's first target differs from the current one (0)
  float firstHitSeconds;  // -1: the plan hits nothing
};

class Planner : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Planner, ChoosesTheTargetsThatMeetTheThingsAheadBest) {
  const PlanCase& c = GetParam();
  std::vector<const PassingTable*> tables;
  for (const auto& t : c.tables) tables.push_back(&t);
  const Plan plan = ChoosePlan(c.courses, tables, 0, false);
  EXPECT_EQ(plan.first != 0, c.moves) << "first target " << plan.first;
  EXPECT_FLOAT_EQ(plan.outlook.firstHitSeconds, c.firstHitSeconds);
  // Whatever it chose, an avoidable obstacle not under the shield is passed clear.
  for (size_t i = 0; i < c.courses.size(); ++i) {
    if (!c.courses[i].obstacle || c.courses[i].covered || c.firstHitSeconds >= 0) continue;
    EXPECT_NE(PassAt(c.tables[i], PredictLean(c.courses[i], plan.first, plan.then)), Pass::Touch) << "thing " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, Planner,
    ::testing::Values(
        PlanCase{"NothingAheadStaysUpright", {}, {}, false, -1},
        PlanCase{"AClearObstacleNeedsNoLean", {Course(1, true)}, {Table(40, 90)}, false, -1},
        PlanCase{"AnObstacleInTheMiddleIsLeanedPast", {Course(1, true)}, {Table(-25, 25)}, true, -1},
        PlanCase{"AnUnavoidableObstacleIsReportedAsTheFirstHit", {Course(1, true)}, {Table(-90, 90)}, false, 1},
        PlanCase{"AShieldedObstacleIsNotAvoided", {Course(1, true, 0, true)}, {Table(-25, 25)}, false, -1},
        PlanCase{"AWorthwhilePickupIsLeanedFor", {Course(1, false, 50)}, {Table(30, 60)}, true, -1},
        PlanCase{"APickupBehindAnObstacleIsLeftOut",
                 {Course(1, true), Course(1.2f, false, 50)}, {Table(20, 90), Table(30, 60)}, false, -1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app
