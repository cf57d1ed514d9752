// The exact box-against-box test behind every trigger pair, and the world
// boxes made from object matrices.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace physics_test
