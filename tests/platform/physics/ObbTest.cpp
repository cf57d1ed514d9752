// The exact box-against-box test behind every trigger pair, and the world
// boxes made from object matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/detail/Obb.h"

namespace physics_test {
namespace {

using namespace engine;
using engine::detail::MakeObb;
using engine::detail::Obb;

Obb Cube(const Vec3& position, const Quat& rotation, const Vec3& size = Vec3(1)) {
  const Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  return MakeObb(m, Vec3(0), size);
}

struct OverlapCase {
  const char* label;
  Obb a;
  Obb b;
  bool overlaps;
};

class BoxOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlap, MatchesTheGeometry) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(detail::Overlaps(c.a, c.b), c.overlaps);
  EXPECT_EQ(detail::Overlaps(c.b, c.a), c.overlaps) << "the test is symmetric";
}

// Two cubes turned 45 degrees about z and about x meet edge to edge: only
// the cross product of those edges (the y axis) can separate them, at a
// centre distance of sqrt(2) = 1.414.
const Quat kAboutZ = AngleAxis(45, {0, 0, 1});
const Quat kAboutX = AngleAxis(45, {1, 0, 0});

INSTANTIATE_TEST_SUITE_P(
    Physics, BoxOverlap,
    ::testing::Values(
        OverlapCase{"Apart", Cube({0, 0, 0}, kQuatIdentity), Cube({1.5f, 0, 0}, kQuatIdentity), false},
        OverlapCase{"Overlapping", Cube({0, 0, 0}, kQuatIdentity), Cube({0.9f, 0.9f, 0}, kQuatIdentity), true},
        OverlapCase{"TouchingFaces", Cube({0, 0, 0}, kQuatIdentity), Cube({1, 0, 0}, kQuatIdentity), false},
        OverlapCase{"Nested", Cube({0, 0, 0}, kQuatIdentity, Vec3(4)), Cube({0.5f, 0, 0}, kQuatIdentity), true},
        // A box of no size strictly inside a turned one: found by its centre
        // one way round and by the separating axes the other.
        OverlapCase{"PointInside", Cube({0, 0, 0}, kAboutZ), Cube({0.2f, 0.1f, 0.3f}, kQuatIdentity, Vec3(0)), true},
        OverlapCase{"PointOnTheFace", Cube({0, 0, 0}, kQuatIdentity), Cube({0.5f, 0, 0}, kQuatIdentity, Vec3(0)),
                    false},
        OverlapCase{"TurnedCornerOutsideBounds", Cube({0, 0, 0}, AngleAxis(45, kVecUp), {4, 1, 0.2f}),
                    Cube({1.2f, 0, 1.2f}, kQuatIdentity, Vec3(0.5f)), false},
        OverlapCase{"TurnedOnItsLine", Cube({0, 0, 0}, AngleAxis(45, kVecUp), {4, 1, 0.2f}),
                    Cube({1.2f, 0, -1.2f}, kQuatIdentity, Vec3(0.5f)), true},
        OverlapCase{"EdgesJustApart", Cube({0, 0, 0}, kAboutZ), Cube({0, 1.464f, 0}, kAboutX), false},
        OverlapCase{"EdgesCrossing", Cube({0, 0, 0}, kAboutZ), Cube({0, 1.364f, 0}, kAboutX), true},
        OverlapCase{"NarrowBesideWide", Cube({0, 0, 0}, kQuatIdentity, {0.12f, 1, 1}),
                    Cube({0.4f, 0, 0}, kQuatIdentity, {0.2f, 1, 1}), false},
        OverlapCase{"ParallelEdgesApart", Cube({0, 0, 0}, AngleAxis(30, kVecUp)),
                    Cube({0, 1.01f, 0}, AngleAxis(30, kVecUp)), false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PhysicsBox, TakesScaleAndCentreFromTheObjectMatrix) {
  const Mat4 m = glm::translate(Mat4(1), Vec3(1, 2, 3)) * glm::mat4_cast(AngleAxis(90, kVecUp)) *
                 glm::scale(Mat4(1), Vec3(2, 3, 4));
  const Obb box = MakeObb(m, Vec3(0, 0, 1), Vec3(1, 1, 1));
  // Local z (scaled by 4) points along world x after the quarter turn.
  EXPECT_NEAR(box.center.x, 1 + 4, 1e-5f);
  EXPECT_NEAR(box.center.y, 2, 1e-5f);
  EXPECT_NEAR(box.center.z, 3, 1e-5f);
  EXPECT_NEAR(box.half.x, 1.0f, 1e-5f);
  EXPECT_NEAR(box.half.y, 1.5f, 1e-5f);
  EXPECT_NEAR(box.half.z, 2.0f, 1e-5f);
  const detail::Aabb bounds = detail::BoundsOf(box);
  EXPECT_NEAR(bounds.max.x - bounds.min.x, 4.0f, 1e-4f);
  EXPECT_NEAR(bounds.max.z - bounds.min.z, 2.0f, 1e-4f);
}

TEST(PhysicsBox, MirroredObjectGivesARightHandedBox) {
  const Mat4 m = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  const Obb box = MakeObb(m, Vec3(0), Vec3(2, 1, 1));
  EXPECT_GT(glm::dot(glm::cross(box.axis[0], box.axis[1]), box.axis[2]), 0.0f);
  EXPECT_NEAR(box.half.x, 1.0f, 1e-6f);
  EXPECT_TRUE(detail::Overlaps(box, Cube({1.2f, 0, 0}, kQuatIdentity)));
}

// The four-lane test must answer as the axis-by-axis one for every pair,
// including boxes that just touch, are nested, flat or turned alike.
TEST(PhysicsBox, FourLaneOverlapAnswersAsTheAxisByAxisTest) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const auto randomBox = [&](float spread) {
    const Vec3 axis = glm::normalize(Vec3(unit(rng), unit(rng), unit(rng)) + Vec3(0, 0, 1e-3f));
    const Quat turn = unit(rng) < -0.6f ? kQuatIdentity : AngleAxis(unit(rng) * 180.0f, axis);
    const float flat = unit(rng) < -0.8f ? 0.0f : 1.0f;
    const Vec3 size(std::fabs(unit(rng)) * 2, flat * std::fabs(unit(rng)) * 2, std::fabs(unit(rng)) * 2);
    return Cube(Vec3(unit(rng), unit(rng), unit(rng)) * spread, turn, size);
  };
  int overlapping = 0;
  for (int k = 0; k < 20000; ++k) {
    const Obb a = randomBox(1.5f);
    Obb b = k % 7 == 0 ? a : randomBox(1.5f);
    if (k % 11 == 0) b.center.x = a.center.x + a.half.x + b.half.x;  // faces meeting
    const bool want = detail::OverlapsOneByOne(a, b);
    ASSERT_EQ(detail::Overlaps(a, b), want) << "pair " << k;
    overlapping += want ? 1 : 0;
  }
  EXPECT_GT(overlapping, 2000) << "both answers are well represented";
  EXPECT_LT(overlapping, 18000);
}

// The step's one-pass box must be the very box and bounds of the two-step
// way, to the bit: trigger events at a box's edge must not depend on the path.
struct OnePassCase {
  const char* label;
  Mat4 matrix;
  Vec3 center;
  Vec3 size;
};

class OnePassBox : public ::testing::TestWithParam<OnePassCase> {};

TEST_P(OnePassBox, IsTheBoxAndBoundsOfTheTwoStepWay) {
  const OnePassCase& c = GetParam();
  const Obb want = MakeObb(c.matrix, c.center, c.size);
  const detail::Aabb wantBounds = detail::BoundsOf(want);
  Obb got;
  detail::Aabb gotBounds;
  detail::MakeObbAndBounds(c.matrix, c.center, c.size, got, gotBounds);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(got.center[k], want.center[k]) << "centre " << k;
    EXPECT_EQ(got.half[k], want.half[k]) << "half " << k;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got.axis[i][k], want.axis[i][k]) << "axis " << i << " " << k;
    EXPECT_EQ(gotBounds.min[k], wantBounds.min[k]) << "min " << k;
    EXPECT_EQ(gotBounds.max[k], wantBounds.max[k]) << "max " << k;
  }
}

Mat4 Placed(const Vec3& at, const Quat& turn, const Vec3& scale) {
  return glm::translate(Mat4(1), at) * glm::mat4_cast(turn) * glm::scale(Mat4(1), scale);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, OnePassBox,
    ::testing::Values(
        OnePassCase{"Identity", Mat4(1), Vec3(0), Vec3(1)},
        OnePassCase{"TurnedScaledAndMoved",
                    Placed({3.1f, -7.3f, 250.7f}, AngleAxis(37, glm::normalize(Vec3(1, 2, 3))), {0.7f, 1.3f, 2.9f}),
                    Vec3(0.1f, 0.3f, -0.2f), Vec3(0.71f, 0.5f, 1.1f)},
        OnePassCase{"Mirrored", Placed({1, 2, 3}, AngleAxis(80, kVecUp), {-1, 1, 1}), Vec3(0.5f, 0, 0), Vec3(2, 1, 1)},
        OnePassCase{"CollapsedColumn", Placed({0, 1, 0}, AngleAxis(20, kVecForward), {0, 1, 1}), Vec3(0), Vec3(1)},
        OnePassCase{"FlatAndNegativeSize", Placed({5, 0, -5}, AngleAxis(-65, kVecRight), {2, 2, 2}), Vec3(0, 0.25f, 0),
                    Vec3(-3, 0, 0.4f)}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace physics_test
