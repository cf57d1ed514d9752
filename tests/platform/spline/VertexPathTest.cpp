/*
 * Checks that VertexPath, the evenly sampled form of a Bezier path, can be addressed by distance
 * travelled. Each test builds a curve, samples it along its length and compares points,
 * directions, normals and rotations with known geometry, with the curve itself or with a
 * brute-force search. The later tests cover the turning of the frame along the track, paths with
 * no length and the vertex spacing.
 */
#include "platform/spline/VertexPath.h"

#include <gtest/gtest.h>

#include <random>

#include "SplineTestPaths.h"

using namespace engine;
using spline_test::CircleAnchors;
using spline_test::WindingTrackAnchors;

namespace {

float AngleDeg(const Vec3& a, const Vec3& b) { return engine::Angle(a, b); }

// Signed angle from a to b about axis, degrees.
float SignedAngleDeg(const Vec3& a, const Vec3& b, const Vec3& axis) {
  // The cross product along the axis carries the sine and the dot product the cosine, both scaled
  // by the same lengths, so these cancel in atan2. The axis must be of unit length and
  // perpendicular to both vectors. From +y to -x about +z the terms are 1 and 0, which gives +90.
  return std::atan2(glm::dot(glm::cross(a, b), axis), glm::dot(a, b)) * kRad2Deg;
}

// Nearest polyline point of the vertex path by brute force: distance to it.
float BruteForceDistance(const VertexPath& path, const Vec3& p) {
  float best = 1e30f;
  const auto& pts = path.points();
  // Written as i + 1 < size because size() - 1 would wrap around on an empty list. With fewer than
  // two points the loop is skipped and 1e30 is returned.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec3 ab = pts[i + 1] - pts[i];
    // Projects p onto the piece and clamps to its ends; the lower bound on the divisor keeps a
    // zero-length piece from dividing by zero.
    const float t = std::clamp(glm::dot(p - pts[i], ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (pts[i] + ab * t)));
  }
  return best;
}

}  // namespace

// ---- length -------------------------------------------------------------------

TEST(VertexPath, StraightPathLengthIsTheDistanceBetweenEnds) {
  const VertexPath two(BezierPath({{1, 2, 3}, {1, 2, 103}}));
  EXPECT_NEAR(two.length(), 100.0f, 1e-3f);
  // The gaps of 10, 25 and 5 are uneven, so a distance of 25 gives z = 25 only if lookup goes by
  // length and not by curve parameter.
  const VertexPath collinear(BezierPath({{0, 0, 0}, {0, 0, 10}, {0, 0, 35}, {0, 0, 40}}));
  EXPECT_NEAR(collinear.length(), 40.0f, 1e-3f);
  EXPECT_LT(glm::length(collinear.GetPointAtDistance(25.0f, EndOfPathInstruction::Stop) - Vec3(0, 0, 25)), 1e-3f);
}

TEST(VertexPath, ClosedCircleLikePathLengthIsTheCircumference) {
  for (int anchors : {4, 8, 32}) {
    const VertexPath path(BezierPath(CircleAnchors(anchors, 50.0f), true));
    const float circumference = 2.0f * kPi * 50.0f;
    // The tolerance is about 0.16 on a circumference of 314.16, and it holds even with four
    // anchors.
    EXPECT_NEAR(path.length(), circumference, circumference * 5e-4f) << anchors << " anchors";
    EXPECT_TRUE(path.isClosedLoop());
    // Every sampled point is on the circle.
    for (float d = 0; d < path.length(); d += 3.7f) {
      const Vec3 p = path.GetPointAtDistance(d);
      EXPECT_NEAR(std::hypot(p.x, p.z), 50.0f, 0.2f) << anchors << " anchors, d " << d;
    }
  }
}

TEST(VertexPath, LengthIsTheArcLengthOfTheCurve) {
  const BezierPath b(WindingTrackAnchors());
  // Reference: a fine chord sum, evaluated in double so that rounding does not lengthen it.
  double reference = 0.0;
  for (int s = 0; s < b.NumSegments(); ++s) {
    const auto p = b.GetPointsInSegment(s);
    // The cubic in Bernstein form, written out from the segment's four control points, so the
    // reference does not depend on the float evaluation in BezierPath.
    const auto at = [&](double t) {
      const double u = 1.0 - t;
      return glm::dvec3(p[0]) * (u * u * u) + glm::dvec3(p[1]) * (3 * u * u * t) +
             glm::dvec3(p[2]) * (3 * u * t * t) + glm::dvec3(p[3]) * (t * t * t);
    };
    constexpr int kSteps = 20000;
    for (int j = 0; j < kSteps; ++j) reference += glm::length(at(double(j + 1) / kSteps) - at(double(j) / kSteps));
  }
  const VertexPath path(b);
  EXPECT_NEAR(path.length(), reference, 1e-3);
}

// ---- point at distance ----------------------------------------------------------

TEST(VertexPath, PointAtDistanceLiesOnTheCurveWithinOneCentimetre) {
  const BezierPath b(WindingTrackAnchors());
  const VertexPath path(b);
  // Also guards against a path so short that the loop below would check next to nothing.
  ASSERT_GT(path.length(), 400.0f);
  float worst = 0.0f;
  for (float d = 0.0f; d <= path.length(); d += 0.713f) {
    // Measured against the Bezier curve and not the polyline, so the error of sampling it into
    // vertices counts too.
    worst = std::max(worst, spline_test::DistanceToCurve(b, path.GetPointAtDistance(d, EndOfPathInstruction::Stop)));
  }
  EXPECT_LT(worst, 0.01f);
}

TEST(VertexPath, PointAtDistanceAdvancesMonotonically) {
  const VertexPath path{BezierPath(WindingTrackAnchors())};
  const float step = 0.05f;
  Vec3 prev = path.GetPointAtDistance(0.0f, EndOfPathInstruction::Stop);
  for (float d = step; d <= path.length(); d += step) {
    const Vec3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
    // The direction below is taken half a step back, at the middle of this chord.
    const Vec3 moved = p - prev;
    // Along the path, by the step (a chord is never longer than its arc).
    EXPECT_GT(glm::dot(moved, path.GetDirectionAtDistance(d - step * 0.5f, EndOfPathInstruction::Stop)), 0.0f);
    EXPECT_NEAR(glm::length(moved), step, step * 0.01f) << "d " << d;
    prev = p;
  }
}

// ---- end of path -----------------------------------------------------------------

TEST(VertexPath, EndOfPathInstructionsMapDistancesPastBothEnds) {
  // A straight path of length 10 along +z: the point's z is the mapped distance.
  const VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  // The table below takes the length to be 10, so there is no point in going on without it.
  ASSERT_NEAR(path.length(), 10.0f, 1e-4f);
  struct Case {
    EndOfPathInstruction end;
    float distance;
    float expected;
  };
  // Loop wraps by the length: -23 + 30 = 7. Reverse runs there and back with a period of 20: 13
  // gives 20 - 13 = 7, 21 leaves 1, and -12 mirrors to 12 and then 8. Stop clamps to 0 and 10.
  const Case cases[] = {
      {EndOfPathInstruction::Loop, 4.0f, 4.0f},     {EndOfPathInstruction::Loop, 13.0f, 3.0f},
      {EndOfPathInstruction::Loop, 27.5f, 7.5f},    {EndOfPathInstruction::Loop, -1.0f, 9.0f},
      {EndOfPathInstruction::Loop, -23.0f, 7.0f},   {EndOfPathInstruction::Reverse, 4.0f, 4.0f},
      {EndOfPathInstruction::Reverse, 13.0f, 7.0f}, {EndOfPathInstruction::Reverse, 21.0f, 1.0f},
      {EndOfPathInstruction::Reverse, -1.0f, 1.0f}, {EndOfPathInstruction::Reverse, -12.0f, 8.0f},
      {EndOfPathInstruction::Stop, 4.0f, 4.0f},     {EndOfPathInstruction::Stop, 13.0f, 10.0f},
      {EndOfPathInstruction::Stop, 1e6f, 10.0f},    {EndOfPathInstruction::Stop, -1.0f, 0.0f},
      {EndOfPathInstruction::Stop, -1e6f, 0.0f},
  };
  for (const Case& c : cases) {
    const Vec3 p = path.GetPointAtDistance(c.distance, c.end);
    EXPECT_NEAR(p.z, c.expected, 1e-3f) << "instruction " << static_cast<int>(c.end) << ", distance " << c.distance;
    EXPECT_NEAR(path.MapDistance(c.distance, c.end), c.expected, 1e-3f);
    // Direction and rotation follow the path, whatever the instruction.
    EXPECT_LT(glm::length(path.GetDirectionAtDistance(c.distance, c.end) - kVecForward), 1e-5f);
    EXPECT_LT(glm::length(path.GetRotationAtDistance(c.distance, c.end) * kVecForward - kVecForward), 1e-5f);
  }
  // Pins the numeric values, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(EndOfPathInstruction::Loop), 0);
  EXPECT_EQ(static_cast<int>(EndOfPathInstruction::Reverse), 1);
  EXPECT_EQ(static_cast<int>(EndOfPathInstruction::Stop), 2);
}

TEST(VertexPath, NonFiniteDistancesGiveAPointOnThePath) {
  const VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  for (auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
    for (float d : {NAN, INFINITY, -INFINITY}) {
      const Vec3 p = path.GetPointAtDistance(d, end);
      // Comparisons with NaN are false, so this rejects a NaN result as well as a point off the
      // path.
      EXPECT_TRUE(p.z >= 0.0f && p.z <= 10.0f);
    }
  }
}

// ---- closest distance ------------------------------------------------------------

TEST(VertexPath, ClosestDistanceRecoversDistancesOfPointsOnThePath) {
  const VertexPath path{BezierPath(WindingTrackAnchors())};
  for (float d = 0.0f; d <= path.length(); d += 0.337f) {
    const float found = path.GetClosestDistanceAlongPath(path.GetPointAtDistance(d, EndOfPathInstruction::Stop));
    // Stops at the first miss, as a broken search would otherwise report over a thousand samples.
    ASSERT_NEAR(found, d, 1e-3f);
  }
  // The loop can end up to one step short of the end, so the last vertex is checked by itself.
  EXPECT_NEAR(path.GetClosestDistanceAlongPath(path.points().back()), path.length(), 1e-3f);
}

TEST(VertexPath, ClosestDistanceOnAClosedPathRecoversDistances) {
  const VertexPath path(BezierPath(CircleAnchors(12, 30.0f, 5.0f), true));
  for (float d = 0.0f; d < path.length(); d += 1.37f) {
    const float found = path.GetClosestDistanceAlongPath(path.GetPointAtDistance(d));
    const float err = std::fabs(found - d);
    // Distance 0 and the full length are the same place on a closed path. If d = 0 comes back as
    // the length, the error must count as 0, so the shorter way round is taken.
    ASSERT_LT(std::min(err, path.length() - err), 1e-3f) << "d " << d;
  }
}

TEST(VertexPath, ClosestDistanceGivesTheNearestPathPointForPointsOffIt) {
  const VertexPath path{BezierPath(WindingTrackAnchors())};
  // The fixed seed makes a failure repeatable.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> along(0.0f, path.length());
  std::uniform_real_distribution<float> offset(-15.0f, 15.0f);
  for (int i = 0; i < 300; ++i) {
    // The first 150 points lie within 1.5 of the path on each axis, the rest up to 15 away, where
    // distant parts of the track compete for the nearest place.
    const Vec3 p = path.GetPointAtDistance(along(rng), EndOfPathInstruction::Stop) +
                   Vec3(offset(rng), offset(rng), offset(rng)) * (i < 150 ? 0.1f : 1.0f);
    const float d = path.GetClosestDistanceAlongPath(p);
    const Vec3 q = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
    // Compares how far away the found point is, not where it lies, since two places can be equally
    // near.
    ASSERT_NEAR(glm::length(q - p), BruteForceDistance(path, p), 1e-4f) << "point " << i;
    EXPECT_LT(glm::length(path.GetClosestPointOnPath(p) - q), 1e-5f);
  }
  // Beyond the ends: the end points.
  EXPECT_NEAR(path.GetClosestDistanceAlongPath(path.points().front() - Vec3(0, 0, 50)), 0.0f, 1e-3f);
  EXPECT_NEAR(path.GetClosestDistanceAlongPath(path.points().back() + Vec3(0, 0, 50)), path.length(), 1e-3f);
}

// ---- frames ----------------------------------------------------------------------

TEST(VertexPath, FlatPathWithAngleZeroHasNormalUp) {
  for (bool closed : {false, true}) {
    // The open variant has no closing side and so no seam, while the closed one must also come
    // round with its normal still up.
    const VertexPath path(BezierPath(CircleAnchors(6, 25.0f, 3.0f), closed));
    for (float d = 0.0f; d <= path.length(); d += 0.91f) {
      EXPECT_LT(AngleDeg(path.GetNormalAtDistance(d, EndOfPathInstruction::Stop), kVecUp), 0.05f)
          << (closed ? "closed" : "open") << ", d " << d;
      const Quat r = path.GetRotationAtDistance(d, EndOfPathInstruction::Stop);
      EXPECT_LT(AngleDeg(r * kVecUp, kVecUp), 0.05f);
    }
  }
}

TEST(VertexPath, RotationLooksAlongTheDirectionWithTheNormalUp) {
  const VertexPath path{BezierPath(WindingTrackAnchors())};
  // The margin of 0.1 keeps the chord samples at d ± 0.05 inside the path, so end-of-path mapping
  // cannot affect them.
  for (float d = 0.1f; d <= path.length() - 0.1f; d += 1.3f) {
    const Vec3 dir = path.GetDirectionAtDistance(d);
    const Vec3 up = path.GetNormalAtDistance(d);
    const Quat r = path.GetRotationAtDistance(d);
    EXPECT_NEAR(glm::length(dir), 1.0f, 1e-5f);
    // Direction and normal must be perpendicular, otherwise no rotation could map forward and up
    // onto both exactly.
    EXPECT_NEAR(glm::dot(dir, up), 0.0f, 1e-5f);
    EXPECT_LT(glm::length(r * kVecForward - dir), 1e-4f) << "d " << d;
    EXPECT_LT(glm::length(r * kVecUp - up), 1e-4f) << "d " << d;
    // The direction is where the points go.
    const Vec3 chord = path.GetPointAtDistance(d + 0.05f) - path.GetPointAtDistance(d - 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(chord), dir), 0.999f);
  }
}

TEST(VertexPath, NormalsAngleTurnsTheUpVectorByThatAngle) {
  BezierPath flat(WindingTrackAnchors());
  const VertexPath plain(flat);
  for (float angle : {30.0f, 60.0f, -45.0f, 90.0f, 180.0f}) {
    BezierPath rolled = flat;
    rolled.SetGlobalNormalsAngle(angle);
    const VertexPath path(rolled);
    for (float d = 0.0f; d <= path.length(); d += 7.3f) {
      const Vec3 dir = path.GetDirectionAtDistance(d);
      // Both paths share one curve and differ only in the angle, so the roll can be measured about
      // the common direction at the same distance.
      const float turned = SignedAngleDeg(plain.GetNormalAtDistance(d), path.GetNormalAtDistance(d), dir);
      // atan2 may report a half turn as -180 instead of 180; DeltaAngle treats the two as equal.
      EXPECT_NEAR(DeltaAngle(turned, angle), 0.0f, 0.01f) << "angle " << angle << ", d " << d;
    }
  }
  // On a straight path along +z, +90 degrees turns up (+y) to the left (-x).
  BezierPath straight({{0, 0, 0}, {0, 0, 10}});
  straight.SetGlobalNormalsAngle(90.0f);
  EXPECT_LT(glm::length(VertexPath(straight).GetNormalAtDistance(5.0f) - Vec3(-1, 0, 0)), 1e-5f);
}

TEST(VertexPath, NormalsStayContinuousOverLoopsAndClimbs) {
  // A climbing turn into a vertical loop (shifted sideways so it does not cross itself) and out.
  std::vector<Vec3> anchors = {{0, 0, 0}, {0, 0, 20}, {0, 2, 40}};
  // Starts at 1 because i = 0 would give (0, 2, 40), which is already the last anchor. The top
  // comes at i = 6, at height 22.
  for (int i = 1; i < 12; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
    anchors.push_back({0.5f * static_cast<float>(i), 12.0f - 10.0f * std::cos(a), 40.0f + 10.0f * std::sin(a)});
  }
  anchors.push_back({6, 2, 60});
  // Eight steps of 45 degrees make one full turn of radius 20, rising 2 per anchor and 16 in all.
  for (int i = 1; i <= 8; ++i) {  // climbing helix
    const float a = kPi * 0.25f * static_cast<float>(i);
    anchors.push_back({6 + 20.0f * (1.0f - std::cos(a)), 2 + 2.0f * i, 60 + 20.0f * std::sin(a)});
  }
  const VertexPath path{BezierPath(anchors)};
  const float step = 0.25f;
  Vec3 prev = path.GetNormalAtDistance(0.0f);
  float worst = 0.0f;
  for (float d = step; d <= path.length(); d += step) {
    const Vec3 n = path.GetNormalAtDistance(d, EndOfPathInstruction::Stop);
    EXPECT_NEAR(glm::dot(n, path.GetDirectionAtDistance(d, EndOfPathInstruction::Stop)), 0.0f, 1e-4f);
    // On the loop of radius 10 a step of 0.25 turns the frame by about 1.4 degrees, so the limit
    // of 10 leaves room for tighter bends, while a flipped normal would show up as about 180.
    worst = std::max(worst, AngleDeg(prev, n));
    prev = n;
  }
  // The frame turns with the track, never flips.
  EXPECT_LT(worst, 10.0f);
  // Inside the loop's top the car is upside down.
  float lowestUp = 1.0f;
  for (float d = 0.0f; d <= path.length(); d += step) lowestUp = std::min(lowestUp, path.GetNormalAtDistance(d).y);
  // A normal with y below -0.9 points within about 26 degrees of straight down.
  EXPECT_LT(lowestUp, -0.9f);
}

TEST(VertexPath, ClosedPathNormalsMeetAtTheSeam) {
  // A closed track that climbs and drops, so the lap leaves a twist to spread.
  std::vector<Vec3> anchors;
  for (int i = 0; i < 10; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
    // The height follows twice the angle, so the track rises and falls twice a lap.
    anchors.push_back({30.0f * std::cos(a), 12.0f * std::sin(2.0f * a), 20.0f * std::sin(a)});
  }
  BezierPath b(anchors, true);
  // A roll other than zero checks that the seam also closes when the normals are turned.
  b.SetGlobalNormalsAngle(20.0f);
  const VertexPath path(b);
  // Sampled just before the end, because the full length itself could wrap to 0 and compare the
  // start with itself.
  EXPECT_LT(AngleDeg(path.GetNormalAtDistance(0.0f), path.GetNormalAtDistance(path.length() - 1e-3f)), 0.1f);
  EXPECT_LT(AngleDeg(path.GetDirectionAtDistance(0.0f), path.GetDirectionAtDistance(path.length() - 1e-3f)), 0.1f);
}

// ---- degenerate paths ------------------------------------------------------------

TEST(VertexPath, FewerThanTwoPointsGiveADefinedResult) {
  struct Case {
    const char* name;
    BezierPath bezier;
    Vec3 point;
  };
  // Coincident anchors add up to no length, so they must behave as a single point that keeps its
  // position. Closing a lone anchor must change nothing.
  const Case cases[] = {
      {"no anchors", BezierPath(), Vec3(0.0f)},
      {"one anchor", BezierPath({{4, 5, 6}}), Vec3(4, 5, 6)},
      {"coincident anchors", BezierPath({{4, 5, 6}, {4, 5, 6}, {4, 5, 6}}), Vec3(4, 5, 6)},
      {"one anchor, closed", BezierPath({{4, 5, 6}}, true), Vec3(4, 5, 6)},
  };
  for (const Case& c : cases) {
    const VertexPath path(c.bezier);
    EXPECT_EQ(path.length(), 0.0f) << c.name;
    for (auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
      for (float d : {0.0f, 3.0f, -3.0f}) {
        // With no length, each distance gives the same point and a fixed frame: forward, up and
        // the identity rotation. The values are compared exactly, since nothing should be computed
        // from a zero-length direction.
        EXPECT_EQ(path.GetPointAtDistance(d, end), c.point) << c.name;
        EXPECT_EQ(path.GetDirectionAtDistance(d, end), kVecForward) << c.name;
        EXPECT_EQ(path.GetNormalAtDistance(d, end), kVecUp) << c.name;
        EXPECT_EQ(path.GetRotationAtDistance(d, end), kQuatIdentity) << c.name;
      }
    }
    EXPECT_EQ(path.GetClosestDistanceAlongPath({10, 10, 10}), 0.0f) << c.name;
    EXPECT_EQ(path.GetClosestPointOnPath({10, 10, 10}), c.point) << c.name;
  }
  EXPECT_EQ(VertexPath().length(), 0.0f);
  // A default-constructed path has no points and answers with the origin.
  EXPECT_EQ(VertexPath().GetPointAtDistance(1.0f), Vec3(0.0f));
}

TEST(VertexPath, VerticesAreEvenlySpacedAndSpacingIsASetting) {
  const BezierPath b(WindingTrackAnchors());
  for (float spacing : {0.1f, 0.5f, 2.0f}) {
    const VertexPath path(b, spacing);
    EXPECT_LE(path.spacing(), spacing);
    // Fitting a whole number of equal intervals can only shorten the spacing. On this track of
    // over 400 units a spacing of 2 needs more than 200 intervals, so the loss stays below 0.5
    // percent.
    EXPECT_GT(path.spacing(), spacing * 0.99f);
    const auto& dist = path.cumulativeDistances();
    ASSERT_EQ(dist.size(), path.points().size());
    EXPECT_EQ(dist.front(), 0.0f);
    // Exact, because a length that differed from the last cumulative distance would put lookups at
    // the end beyond or short of the last vertex.
    EXPECT_EQ(dist.back(), path.length());
    // Differences of float distances near 400 carry rounding of about 3e-5, so the intervals are
    // compared with a tolerance.
    for (size_t i = 1; i < dist.size(); ++i) ASSERT_NEAR(dist[i] - dist[i - 1], path.spacing(), 1e-3f);
  }
}
