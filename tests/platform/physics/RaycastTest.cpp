// Ray casts against the colliders of a scene, for the camera and the bot.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Casts rays into one small scene and checks which box answers, at what distance and with which
// surface normal. SetUp loads four unit boxes along the z axis and a turned one to the side before
// each test body. The RayCase rows run through one parameterized test; a separate test moves and
// disables a box between casts.
class Raycast : public PhysicsTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      Box(s, "near", {0, 0, 5}, {1, 1, 1}, false);
      Box(s, "far", {0, 0, 10}, {1, 1, 1}, false);
      Box(s, "coin", {0, 0, 3}, {1, 1, 1}, true);
      // Its front face at z = 1 is the closest to the origin, so casts from there along +z must
      // mask out layer 3 to reach the boxes behind.
      GameObject* hidden = Box(s, "hidden", {0, 0, 1.5f}, {1, 1, 1}, false);
      hidden->layer = 3;
      GameObject* turned = Box(s, "turned", {10, 0, 5}, {1, 1, 1}, false);
      turned->transform().SetRotation(AngleAxis(45, kVecUp));
    });
  }
};

struct RayCase {
  const char* label;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool hitTriggers;
  int layerMask;
  const char* hit;  // nullptr: nothing
  float distance;
  Vec3 normal;
};

class RayCases : public Raycast, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, FindsTheNearestColliderItMayHit) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool any = world().Raycast(c.origin, c.direction, c.maxDistance, hit, c.hitTriggers, c.layerMask);
  if (!c.hit) {
    // The streamed name is evaluated only when the expectation fails, so a miss does not
    // dereference the null collider.
    EXPECT_FALSE(any) << hit.collider->gameObject().name;
    EXPECT_EQ(hit.collider, nullptr);
    return;
  }
  ASSERT_TRUE(any);
  EXPECT_EQ(hit.collider->gameObject().name, c.hit);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
}

constexpr int kAll = ~0;
constexpr int kNotLayer3 = ~(1 << 3);
const Vec3 kBack{0, 0, -1};
const float kHalfRoot2 = 0.70710678f;

// Distances are in world units whatever the direction's length: near spans z = 4.5 to 5.5, so a
// limit of 4.4 falls short. The turned box has its front edge at 5 - 0.7071 = 4.2929; a ray 0.1 to
// the side meets the 45 degree face 0.1 later, at 4.3929.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayCases,
    ::testing::Values(
        RayCase{"HitsTheFirstSolid", {0, 0, 0}, {0, 0, 1}, 100, false, kNotLayer3, "near", 4.5f, kBack},
        RayCase{"HitsATriggerWhenAsked", {0, 0, 0}, {0, 0, 1}, 100, true, kNotLayer3, "coin", 2.5f, kBack},
        RayCase{"LayerMaskSkipsAnObject", {0, 0, 0}, {0, 0, 2}, 100, false, kAll, "hidden", 1.0f, kBack},
        RayCase{"StopsAtMaxDistance", {0, 0, 0}, {0, 0, 1}, 4.4f, false, kNotLayer3, nullptr, 0, {}},
        RayCase{"StartingInsideSkipsThatBox", {0, 0, 5}, {0, 0, 1}, 100, false, kAll, "far", 4.5f, kBack},
        RayCase{"FromTheOtherSide", {0, 0, 20}, {0, 0, -1}, 100, false, kAll, "far", 9.5f, {0, 0, 1}},
        RayCase{"TurnedBoxFace", {10.1f, 0, 0}, {0, 0, 1}, 100, false, kAll, "turned", 4.3929f,
                {kHalfRoot2, 0, -kHalfRoot2}},
        RayCase{"Misses", {0, 5, 0}, {0, 0, 1}, 100, true, kAll, nullptr, 0, {}},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100, true, kAll, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Raycast, SeesCollidersWhereTheyAreNowAndNotDisabledOnes) {
  GameObject* near = GameObject::Find("near");
  // No frame runs before the cast, so the query itself must pick up the new pose: front face at 7
  // - 0.5 = 6.5.
  near->transform().SetPosition({0, 0, 7});
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, false, kNotLayer3));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f) << "moved this frame, before any step";
  near->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, false, kNotLayer3));
  EXPECT_EQ(hit.collider->gameObject().name, "far");
}

}  // namespace
}  // namespace physics_test
