/*
 * Runs an Animator on a camera below a rig and checks how triggers are counted and how a motion
 * shifts the camera's local position. The motion tests fire a trigger, run engine frames of 1/60 s
 * and compare the position with the rest pose. A motion acts as an offset from that pose, so
 * nothing of it may remain once it ends or the component is disabled.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Animator.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Rig", [this](Scene& s) {
      GameObject* rig = s.CreateObject("Rig");
      GameObject* cam = s.CreateObject("Camera", &rig->transform());
      cam->transform().SetLocalPosition(rest);
      anim = cam->AddComponent<Animator>();
    });
    engine.scenes().LoadImmediately("Rig");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  Vec3 local() const { return anim->transform().localPosition(); }
  Engine engine;
  Animator* anim = nullptr;
  const Vec3 rest{0, 2, -5};
};

}  // namespace

TEST_F(AnimatorFixture, TriggersAreRecordedByNameAndCount) {
  anim->SetTrigger("Shake");
  anim->SetTrigger("Open");
  anim->SetTrigger("Shake");
  EXPECT_EQ(anim->lastTrigger(), "Shake");
  EXPECT_EQ(anim->TriggerCount("Shake"), 2);
  EXPECT_EQ(anim->TriggerCount("Open"), 1);
  EXPECT_EQ(anim->TriggerCount("Close"), 0);
}

TEST_F(AnimatorFixture, ShakeJittersTheLocalPositionThenReturnsToRest) {
  anim->SetTrigger("Shake");
  float moved = 0;
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    // Keeps the largest offset of 12 frames, since a jitter may pass close to rest in any single
    // one.
    moved = std::max(moved, glm::length(local() - rest));
  }
  EXPECT_GT(moved, 0.02f);
  Frames(20);  // past 0.3 s
  EXPECT_EQ(anim->playing(), "");
  EXPECT_NEAR(glm::length(local() - rest), 0.0f, 1e-5f);
}

TEST_F(AnimatorFixture, ShakeFollowsPosesThatOtherCodeSets) {
  anim->SetTrigger("Shake");
  Frames(3);
  const Vec3 moved{1, 1, 1};
  // Set in the middle of the shake, this becomes the pose to return to, not the one from the
  // start.
  anim->transform().SetLocalPosition(moved);
  Frames(30);
  EXPECT_NEAR(glm::length(local() - moved), 0.0f, 1e-5f);
}

TEST_F(AnimatorFixture, DisabledAnimatorRecordsButStaysStillAndDisablingRestoresRest) {
  anim->SetTrigger("Shake");
  Frames(4);
  anim->SetEnabled(false);
  // Checked before another frame runs, so disabling itself has to restore the pose.
  EXPECT_NEAR(glm::length(local() - rest), 0.0f, 1e-5f);
  anim->SetTrigger("Shake");
  Frames(4);
  EXPECT_EQ(anim->TriggerCount("Shake"), 2);
  EXPECT_EQ(local(), rest);
}

TEST_F(AnimatorFixture, InstanceMotionOverridesTheSharedOne) {
  // The constant offset gives one exact expected pose, which a jitter would not match.
  anim->AddMotion("Shake", {0.5f, false, [](float, float) {
                              MotionPose p;
                              p.position = {0, 1, 0};
                              return p;
                            }});
  anim->SetTrigger("Shake");
  Frames(2);
  EXPECT_NEAR(glm::length(local() - (rest + Vec3(0, 1, 0))), 0.0f, 1e-5f);
}
