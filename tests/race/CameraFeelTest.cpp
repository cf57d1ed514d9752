/*
 * Runs the race camera's effects in a small scene and compares the lens, speed lines and hit flash
 * before, during and after each one. The effects are set off through the static actions of the
 * player and the coaster, or by switching the rig's view. Frames or seconds then pass before the
 * result is read, because the effects play out over time.
 */
#include <gtest/gtest.h>

#include "RaceHudFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "race/CameraFeel.h"
#include "race/Camerahandler.h"
#include "race/PathFollower.h"
#include "race/RaceCameraRig.h"

namespace {

class CameraFeelTest : public race_test::RaceHudFixture {
 protected:
  void SetUp() override {
    RaceHudFixture::SetUp();
    // The HUD has to be built before the camera, whose overlay parent is looked up in it by name.
    Register("CameraRace", [](engine::Scene& s) {
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
      BuildRaceHud(s);
      RaceCameraRigDef def;
      def.overlayParent = &s.Find("HUD")->transform();
      feel = BuildRaceCamera(s, def)->gameObject().GetComponent<CameraFeel>();
    });
    Open("CameraRace");
    Tap("HUD/Btn_Start");
  }
  float fov() const { return feel->lens->fieldOfView; }
  // Static, so the scene builder can set it without capturing the fixture; each SetUp opens the
  // scene again and replaces the pointer.
  static inline CameraFeel* feel = nullptr;
};

TEST_F(CameraFeelTest, ABoosterWidensTheViewAndStreaksSpeedLinesUntilItEnds) {
  ASSERT_FLOAT_EQ(fov(), feel->fieldOfView);
  EXPECT_FALSE(Shown("HUD/SpeedLines"));
  Playercontroller::Enableboosteraction.Invoke();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(fov(), feel->fieldOfView + CameraFeel::kBoostFovKick);
  EXPECT_TRUE(Shown("HUD/SpeedLines"));
  Seconds(race()._fBoostDuration + 0.5f);
  EXPECT_FLOAT_EQ(fov(), feel->fieldOfView);
  EXPECT_FALSE(Shown("HUD/SpeedLines"));
}

TEST_F(CameraFeelTest, AKnockOffFlashesRedAndJoltsTheViewThenBothFade) {
  PathFollower::Mastercollapsedaction.Invoke();
  // A single frame catches the flash while it is still strong; by the end of kHitSeconds it must
  // be fully gone.
  Frames(1);
  EXPECT_GT(feel->hitFlash->color.a, 0.2f);
  EXPECT_LT(fov(), feel->fieldOfView);
  Seconds(CameraFeel::kHitSeconds + 0.1f);
  EXPECT_EQ(feel->hitFlash->color.a, 0.0f);
  EXPECT_FLOAT_EQ(fov(), feel->fieldOfView);
}

TEST_F(CameraFeelTest, TheCloseViewCutsAwayTheRidersBehindTheHeadCarAndTheChaseBringsThemBack) {
  const float chaseNear = feel->lens->nearClipPlane;
  feel->rig->Closecameraview(true);
  Frames(1);
  EXPECT_FLOAT_EQ(feel->lens->nearClipPlane, CameraFeel::kCloseViewNearClip);
  feel->rig->Closecameraview(false);
  Frames(1);
  EXPECT_FLOAT_EQ(feel->lens->nearClipPlane, chaseNear);
}

}  // namespace
