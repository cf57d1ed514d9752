/*
 * Checks BezierPath through its evaluated points and derivatives. Neighbouring anchors are joined
 * by one segment each, a closed path adds one back to the start, and segments must meet in
 * position and direction. Too few or coincident anchors must still give a defined result.
 */
#include "platform/spline/BezierPath.h"

#include <gtest/gtest.h>

#include "SplineTestPaths.h"

using namespace engine;

TEST(BezierPath, CurvePassesThroughEveryAnchorInOrder) {
  const auto anchors = spline_test::WindingTrackAnchors();
  const BezierPath b(anchors);
  ASSERT_EQ(b.NumSegments(), static_cast<int>(anchors.size()) - 1);
  for (int s = 0; s < b.NumSegments(); ++s) {
    EXPECT_LT(glm::length(b.EvaluatePoint(s, 0.0f) - anchors[s]), 1e-4f);
    EXPECT_LT(glm::length(b.EvaluatePoint(s, 1.0f) - anchors[s + 1]), 1e-4f);
  }
}

TEST(BezierPath, TangentIsContinuousThroughAnchors) {
  const BezierPath b(spline_test::WindingTrackAnchors());
  // Both sides are normalized, so only the direction must match, to about a quarter of a degree;
  // the speed may change at an anchor.
  for (int s = 0; s + 1 < b.NumSegments(); ++s) {
    const Vec3 in = glm::normalize(b.EvaluateDerivative(s, 1.0f));
    const Vec3 out = glm::normalize(b.EvaluateDerivative(s + 1, 0.0f));
    EXPECT_GT(glm::dot(in, out), 0.99999f) << "anchor " << s + 1;
  }
}

TEST(BezierPath, ClosedPathHasClosingSegmentAndSmoothSeam) {
  const BezierPath b(spline_test::CircleAnchors(8, 20.0f), true);
  ASSERT_TRUE(b.isClosed());
  ASSERT_EQ(b.NumSegments(), 8);
  // Segment 7 runs from the last anchor back to anchor 0.
  EXPECT_LT(glm::length(b.EvaluatePoint(7, 1.0f) - b.EvaluatePoint(0, 0.0f)), 1e-4f);
  const Vec3 in = glm::normalize(b.EvaluateDerivative(7, 1.0f));
  const Vec3 out = glm::normalize(b.EvaluateDerivative(0, 0.0f));
  EXPECT_GT(glm::dot(in, out), 0.99999f);
}

TEST(BezierPath, TwoAnchorsMakeAStraightUniformLine) {
  const BezierPath b({{0, 0, 0}, {3, 0, 6}});
  ASSERT_EQ(b.NumSegments(), 1);
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f}) {
    // The point must be linear in t, not merely on the line: t = 0.25 gives (0.75, 0, 1.5).
    EXPECT_LT(glm::length(b.EvaluatePoint(0, t) - Vec3(3, 0, 6) * t), 1e-5f);
  }
}

TEST(BezierPath, ClosingNeedsThreeAnchors) {
  BezierPath b({{0, 0, 0}, {0, 0, 5}}, true);
  // With two anchors the request to close is dropped and the single open segment stays.
  EXPECT_FALSE(b.isClosed());
  EXPECT_EQ(b.NumSegments(), 1);
  EXPECT_EQ(BezierPath({{1, 2, 3}}).NumSegments(), 0);
  EXPECT_EQ(BezierPath().NumSegments(), 0);
}

TEST(BezierPath, CoincidentAnchorsDoNotBreakTheCurve) {
  // The middle gap has zero length, where dividing by it would yield NaN.
  const BezierPath b({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 0, 10}});
  for (int s = 0; s < b.NumSegments(); ++s) {
    for (float t : {0.0f, 0.5f, 1.0f}) {
      const Vec3 p = b.EvaluatePoint(s, t);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
  }
}
