/*
 * Checks a camera that trails its target at a fixed offset, first through whole engine frames and
 * then through the smoothing function alone. The fixture's scene supplies a target and a camera
 * wired to it, and the tests move the target and step frames by hand. The last test needs no
 * scene, as SmoothDamp is static and keeps its state in the caller's velocity.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "race/CameraFollow.h"

using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct FollowFixture : ::testing::Test {
  engine::Engine engine;
  engine::GameObject* target = nullptr;
  CameraFollow* follow = nullptr;

  void SetUp() override {
    engine.scenes().Register("Follow", [this](engine::Scene& s) {
      target = s.CreateObject("Target");
      target->transform().SetPosition({2, 0, 5});
      engine::GameObject* cam = s.CreateObject("Camera");
      cam->transform().SetPosition({2, 3, 1});
      follow = cam->AddComponent<CameraFollow>();
      follow->Target = target;
      follow->camTransform = cam;
    });
    engine.scenes().LoadImmediately("Follow");
  }
  Vec3 camera() const { return follow->transform().position(); }
};

}  // namespace

TEST_F(FollowFixture, KeepsTheStartingOffsetAndLooksAtTheTarget) {
  engine.Frame(kDt);
  // The offset is camera minus target at the start: (2, 3, 1) - (2, 0, 5) = (0, 3, -4).
  EXPECT_NEAR(glm::length(follow->Offset - Vec3(0, 3, -4)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(camera() - Vec3(2, 3, 1)), 0, 1e-5f);
  const Vec3 toTarget = glm::normalize(target->transform().position() - camera());
  EXPECT_GT(glm::dot(follow->transform().forward(), toTarget), 0.9999f);
}

TEST_F(FollowFixture, ClosesOnAMovedTargetWithoutOvershooting) {
  // This frame runs before the target moves, so Offset already holds the starting difference when
  // the goal is computed from it: (2, 3, 11), 10 units ahead of the camera.
  engine.Frame(kDt);
  target->transform().SetPosition({2, 0, 15});
  const Vec3 goal = Vec3(2, 0, 15) + follow->Offset;
  float previous = glm::length(goal - camera());
  for (int i = 0; i < 120; ++i) {
    engine.Frame(kDt);
    const float gap = glm::length(goal - camera());
    ASSERT_LE(gap, previous + 1e-5f) << "frame " << i;
    ASSERT_LE(camera().z, goal.z + 1e-4f) << "frame " << i;
    previous = gap;
  }
  // Two seconds is more than six smooth times of 0.3 s.
  EXPECT_LT(previous, 0.05f);
}

TEST(CameraFollowSmoothing, OneSmoothTimeClosesMostOfTheGapWhateverTheFrameTime) {
  const float frameTimes[] = {1.0f / 120, 1.0f / 60, 1.0f / 30, 0.1f};
  for (float dt : frameTimes) {
    Vec3 at{0, 0, 0}, velocity{0, 0, 0};
    const Vec3 goal{10, 0, 0};
    // Adding 0.5 rounds to the nearest count, giving 36, 18, 9 and 3 steps; plain truncation could
    // lose one to float error.
    const int steps = static_cast<int>(0.3f / dt + 0.5f);
    for (int i = 0; i < steps; ++i) at = CameraFollow::SmoothDamp(at, goal, velocity, 0.3f, dt);
    // A critically damped spring with frequency 2 / smoothTime covers 1 - 3 e^-2 (about 59 %) in one smooth time.
    EXPECT_NEAR(at.x, 10 * (1 - 3 * std::exp(-2.0f)), 0.35f) << "dt " << dt;
  }
}
