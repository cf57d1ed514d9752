/*
 * Checks that the spinner turns by degrees per second of elapsed time, whether it drives a physics
 * body on a child or its own transform. One test splits frame and physics timing, the other
 * compares the object's own axes with the world's. Both measure the result from direction vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "ui_anim/RotateObject_Color.h"
#include "UiAnimFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using RotatorsTest = ui_anim_test::UiAnimFixture;

// Degrees the object's forward has turned about the world up axis.
float Yaw(const engine::Transform& t) {
  // A forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The result wraps at 180 degrees, so it
  // suits turns below half a circle.
  const Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

}  // namespace

TEST_F(RotatorsTest, SpinTurnsAChildBodyByItsFullRateEvenInFramesWithoutAPhysicsStep) {
  engine::Rigidbody* body = nullptr;
  Build([&] {
    GameObject* spinner = scene().CreateObject("Spinner");
    spinner->AddComponent<RotateObject_Color>()->rotation = {0, 45, 0};
    GameObject* child = scene().CreateObject("Gem", &spinner->transform());
    body = child->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    return spinner;
  });
  // Frames of 0.01 s: only every second frame holds a 0.02 s physics step.
  for (int i = 0; i < 100; ++i) engine_->Frame(0.01f);
  EXPECT_NEAR(Yaw(body->transform()), 45.0f, 1.0f) << "one second at 45 degrees per second";
}

TEST_F(RotatorsTest, SpinWithoutABodyTurnsTheObjectInItsSpace) {
  for (const engine::Space space : {engine::Space::Self, engine::Space::World}) {
    GameObject* spinner = Build([&] {
      GameObject* g = scene().CreateObject("Spinner");
      g->transform().SetEulerAngles({0, 0, 90});  // own y axis points along world -x
      auto* spin = g->AddComponent<RotateObject_Color>();
      spin->rotation = {0, 30, 0};
      spin->space = space;
      return g;
    });
    const Vec3 forwardBefore = spinner->transform().forward();
    Seconds(1);
    // Forward is at right angles to both the tilted own y axis and world y, so a spin in either
    // space turns it by the full 30 degrees. The angle has no sign; the checks on up tell the two
    // spaces apart.
    const float turned = engine::Angle(forwardBefore, spinner->transform().forward());
    EXPECT_NEAR(turned, 30.0f, 0.1f) << (space == engine::Space::Self ? "own axes" : "world axes");
    const Vec3 up = spinner->transform().up();
    if (space == engine::Space::Self) {
      EXPECT_NEAR(up.x, -1.0f, 1e-3f) << "turning about its own y keeps that axis";
    } else {
      // Up starts as (-1, 0, 0); a 30 degree turn about world y brings its x to about -0.866.
      EXPECT_NEAR(up.x, -std::cos(30.0f * engine::kDeg2Rad), 1e-3f) << "its own y axis swings about world y";
    }
    engine::Destroy(spinner);
    Frames(1);
  }
}
