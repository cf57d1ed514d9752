#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

using namespace engine;

TEST(Camera, MainPrefersTheTaggedCameraAndSeesRightAsRight) {
  Engine engine;
  engine.scenes().Register("View", [](Scene& s) {
    s.CreateObject("Other")->AddComponent<Camera>();
    GameObject* go = s.CreateObject("Main");
    go->tag = "MainCamera";
    go->AddComponent<Camera>();
  });
  engine.scenes().LoadImmediately("View");
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->name(), "Main");

  // Looking along +z with up +y: +x is right, +y is up, distance is z.
  const Vec3 right = cam->WorldToViewportPoint({1, 0, 5}, 9.0f / 16.0f);
  const Vec3 up = cam->WorldToViewportPoint({0, 1, 5}, 9.0f / 16.0f);
  EXPECT_GT(right.x, 0.5f);
  EXPECT_NEAR(right.y, 0.5f, 1e-5f);
  EXPECT_GT(up.y, 0.5f);
  EXPECT_NEAR(right.z, 5.0f, 1e-5f);

  // Turned to look along +x, the world's -z is on its right.
  cam->transform().SetRotation(Euler(0, 90, 0));
  EXPECT_GT(cam->WorldToViewportPoint({5, 0, -1}, 1.0f).x, 0.5f);
  const Vec3 px = cam->WorldToScreenPoint({5, 0, 0}, {540, 960});
  EXPECT_NEAR(px.x, 270.0f, 1e-3f);
  EXPECT_NEAR(px.y, 480.0f, 1e-3f);
}
