/*
 * Runs the race camera inside a real engine, stepping fixed frames and reading back the rig's
 * position, blend rates, overlay and animator. A fixture builds the scene and puts the head car on
 * a known straight track; the tests then raise Camerahandler's static events by hand, as the race
 * would. Time order matters: the rig is placed after a set-up delay and chases after a further
 * delay, so a test first runs past the delays it depends on. The events are shared by everything
 * in the process, which is why the last tests count handlers after the rig is disabled or its
 * scene is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/PathCreator.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/Camerahandler.h"
#include "race/GameManager.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"
#include "race/RaceCameraRig.h"

using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A race scene with a straight track along +z, the race controller and the
// camera rig, which follows the head car's body.
struct RigFixture : ::testing::Test {
  engine::Engine engine;
  Playercontroller* pc = nullptr;
  PathFollower* head = nullptr;
  engine::GameObject* body = nullptr;
  Camerahandler* rig = nullptr;
  engine::PathCreator* track = nullptr;

  void SetUp() override {
    engine::Prefs::OpenInMemory();
    // Loading "Race" runs Build, which fills track, pc and rig; the lines after the load depend on
    // those pointers.
    engine.scenes().Register("Race", [this](engine::Scene& s) { Build(s); });
    engine.scenes().Register("Next", [](engine::Scene& s) { s.CreateObject("Empty"); });
    engine.scenes().LoadImmediately("Race");
    // The race controller spawned the catalogue's train on creation; these
    // tests follow its head car, put on their own track 20 units in.
    head = pc->PlayerHead();
    ASSERT_NE(head, nullptr);
    // Path, distance and position are set together so that they agree: 20 units along this track
    // is the point (0, 0, 20).
    head->trackPath = track;
    head->distanceTravelled = 20;
    head->transform().SetPosition({0, 0, 20});
    body = head->Mainchildobj.get();
    ASSERT_NE(body, nullptr);
  }
  void TearDown() override { engine::Prefs::Close(); }

  void Build(engine::Scene& s) {
    track = s.CreateObject("Track")->AddComponent<engine::PathCreator>();
    track->SetBezierPath(engine::BezierPath({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}));
    s.CreateObject("GameManager")->AddComponent<GameManager>();
    pc = s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
    // The canvas has to exist before BuildRaceCamera, because the rig's definition takes its
    // transform as the overlay's parent.
    engine::GameObject* canvas = s.CreateObject("Canvas", nullptr, std::make_unique<engine::RectTransform>());
    canvas->AddComponent<engine::Canvas>();
    RaceCameraRigDef def;
    def.overlayParent = &canvas->transform();
    rig = BuildRaceCamera(s, def);
  }
  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame. The cast alone would truncate, so 2.1 s could give
    // 125 frames instead of 126 when the division lands just under.
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }
  // Runs until the chase has begun, then until both blend rates are at their top.
  void RunIntoFullChase() {
    RunSeconds(Camerahandler::kSetupDelay + Camerahandler::kChaseDelay + 0.05f);
    ASSERT_TRUE(rig->Startnow);
    // At 5 per second, 2.1 s adds 10.5, enough to carry both rates past their tops of 10 and 7.
    RunSeconds(2.1f);
  }
  void StartRace() {
    Playercontroller::StartRace();
  }
  Vec3 rigPosition() const { return rig->transform().position(); }
};

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace

TEST_F(RigFixture, StandsStillForOneSecondThenChasesFromRest) {
  RunSeconds(Camerahandler::kSetupDelay + 2 * kDt);
  // Set-up: behind and above the head car, turned like it, rates at rest.
  const engine::Transform& car = head->transform();
  // The offset is added along world axes, which matches "behind and above" only because this track
  // runs along +z. A car at (0, 0, 20) puts the rig at (0, 3.5, 16).
  EXPECT_LT(Distance(rigPosition(), car.position() + Vec3(0, 3.5f, -4)), 1e-4f);
  EXPECT_GT(glm::dot(rig->transform().forward(), car.forward()), 0.9999f);
  EXPECT_FLOAT_EQ(rig->Movespeed, 0);
  const Vec3 placed = rigPosition();
  StartRace();
  // Two frames beyond the set-up delay have already run, so this stops about four frames short of
  // the chase. The race is under way by then, which shows that the delay and not the race start
  // holds the rig.
  RunSeconds(Camerahandler::kChaseDelay - 0.1f);
  EXPECT_FALSE(rig->Startnow);
  EXPECT_EQ(rigPosition(), placed) << "the rig moved before its chase began";
  // The chase's first frame is the one in which it begins.
  while (!rig->Startnow) engine.Frame(kDt);
  // Exactly one step has been added, 5 / 60 = 0.083; a second chase frame would already give
  // 0.167.
  EXPECT_NEAR(rig->Movespeed, 5 * kDt, 1e-5f);
  EXPECT_NEAR(rig->Rotationspeed, 5 * kDt, 1e-5f);
  RunSeconds(2.1f);
  EXPECT_FLOAT_EQ(rig->Movespeed, Camerahandler::kMovespeedMax);
  EXPECT_FLOAT_EQ(rig->Rotationspeed, Camerahandler::kRotationspeedMax);
  // The head car has run on; the rig keeps close to its chase point.
  const Vec3 chasePoint = body->transform().TransformPoint(rig->offset);
  // The car started at z = 20, so this proves the rig kept up with a moving car and did not just
  // stay near a parked one.
  EXPECT_GT(head->transform().position().z, 22);
  EXPECT_LT(Distance(rigPosition(), chasePoint), 1.5f);
  // The pitch is read from the animator's own local rotation, apart from the rig's turn towards
  // the car.
  EXPECT_NEAR(engine::EulerAngles(rig->animator->transform().localRotation()).x, Camerahandler::kChasePitch, 0.5f);
}

TEST_F(RigFixture, AfterASideViewTheRatesClimbFromFourAndTwoToTenAndSeven) {
  RunIntoFullChase();
  const Vec3 side{8, 2, 30};
  Camerahandler::EnableChangecameraview.Invoke(side, true);
  EXPECT_TRUE(pc->Inputrestriction()) << "the race controller's handler comes first";
  EXPECT_FALSE(rig->animator->enabled());
  // Taken after the event but before a frame, so the next check measures only what one frame of
  // the side view does.
  const float before = Distance(rigPosition(), side);
  engine.Frame(kDt);
  // The rates drop from their tops straight to the side values and are held there; a climbing rate
  // would already be 5 / 60 higher.
  EXPECT_FLOAT_EQ(rig->Movespeed, Camerahandler::kSideMovespeed);
  EXPECT_FLOAT_EQ(rig->Rotationspeed, Camerahandler::kSideRotationspeed);
  EXPECT_LT(Distance(rigPosition(), side), before);
  RunSeconds(2);
  const Vec3 toTrain = glm::normalize(rig->Followobject->transform().position() - rigPosition());
  // A dot product of 0.98 allows about 11 degrees between the view direction and the train.
  EXPECT_GT(glm::dot(rig->animator->transform().forward(), toTrain), 0.98f) << "the side view looks at the train";

  Camerahandler::EnableChangecameraview.Invoke({0, 0, 0}, false);
  struct Mark {
    float seconds;  // since the side view ended
    float movespeed, rotationspeed;
  };
  // 5 per second from 4 and 2: the rotation rate tops out at 1 s, the move rate at 1.2 s.
  const Mark marks[] = {{0.5f, 6.5f, 4.5f}, {1.0f, 9.0f, 7.0f}, {1.2f, 10.0f, 7.0f}};
  float run = 0;
  for (const Mark& m : marks) {
    // The marks count from the end of the view, so only the difference is run: 0.5, 0.5 and 0.2 s.
    // At 0.5 s the rates are 4 + 2.5 = 6.5 and 2 + 2.5 = 4.5.
    RunSeconds(m.seconds - run);
    run = m.seconds;
    EXPECT_NEAR(rig->Movespeed, m.movespeed, 1e-3f) << "at " << m.seconds << " s";
    EXPECT_NEAR(rig->Rotationspeed, m.rotationspeed, 1e-3f) << "at " << m.seconds << " s";
  }
  EXPECT_FALSE(rig->animator->enabled());
  // 1.2 s have passed since the view ended; 0.85 more makes 2.05 s, just over the 2 s wait.
  RunSeconds(0.85f);
  EXPECT_TRUE(rig->animator->enabled()) << "the shake animator is back 2 s after the view ended";
}

// A zero position counts as no side point even when the flag is true. Had the view been taken, the
// move rate would have dropped to its side value instead of staying at the top.
TEST_F(RigFixture, ASideViewAtTheZeroVectorKeepsTheChase) {
  RunIntoFullChase();
  StartRace();
  Camerahandler::EnableChangecameraview.Invoke({0, 0, 0}, true);
  RunSeconds(1);
  EXPECT_TRUE(rig->IsChasing());
  EXPECT_FLOAT_EQ(rig->Movespeed, Camerahandler::kMovespeedMax);
  EXPECT_LT(Distance(rigPosition(), body->transform().TransformPoint(rig->offset)), 1.5f);
}

TEST_F(RigFixture, TheCloseViewSwapsTheOffsetAndRestoresTheNormalOne) {
  RunIntoFullChase();
  const Vec3 normal = rig->offset;
  // closecameraoffset keeps the normal offset, the value that comes back when the close view ends.
  EXPECT_EQ(rig->closecameraoffset, normal);
  Camerahandler::Enableclosecameraview.Invoke(true);
  EXPECT_EQ(rig->offset, Camerahandler::kCloseOffset);
  EXPECT_FALSE(rig->animator->enabled());
  RunSeconds(2);
  // StartRace is not called in this test, so the bound can be far tighter than the 1.5 units
  // allowed behind a running car.
  EXPECT_LT(Distance(rigPosition(), body->transform().TransformPoint(Camerahandler::kCloseOffset)), 0.05f);
  Camerahandler::Enableclosecameraview.Invoke(false);
  EXPECT_EQ(rig->offset, normal);
  RunSeconds(2.1f);
  EXPECT_TRUE(rig->animator->enabled());
}

TEST_F(RigFixture, ShakesAreRecordedOnTheCameraAnimatorEvenWhileItRests) {
  RunIntoFullChase();
  Camerahandler::camerashakeaction.Invoke();
  EXPECT_EQ(rig->animator->TriggerCount("Shake"), 1);
  EXPECT_EQ(rig->animator->playing(), "Shake");
  Camerahandler::Enableclosecameraview.Invoke(true);
  // The close view has switched the animator off, yet the trigger must still be counted, so the
  // total goes from 1 to 2.
  Camerahandler::camerashakeaction.Invoke();
  EXPECT_EQ(rig->animator->TriggerCount("Shake"), 2);
}

TEST_F(RigFixture, TheOverlayShowsTheTrainLengthOnceTheChaseBegins) {
  RunSeconds(Camerahandler::kSetupDelay + 2 * kDt);
  ASSERT_TRUE(rig->Availablecoasterset);
  EXPECT_FALSE(rig->Availablecoasterset->activeSelf());
  // The text is filled in at set-up, while the overlay is still hidden, so the right number is
  // there when it appears.
  EXPECT_EQ(rig->Availablecoasterstext->text, std::to_string(pc->Allcoasters().size()));
  RunSeconds(Camerahandler::kChaseDelay);
  EXPECT_TRUE(rig->Availablecoasterset->activeSelf());
  Camerahandler::Gettotalcoastersaction.Invoke(7);
  EXPECT_EQ(rig->Availablecoasterstext->text, "7");
}

TEST_F(RigFixture, TheFollowTargetRidesTheHeadCarBodyAndIsFreedBeforeANewTrain) {
  RunSeconds(Camerahandler::kSetupDelay + 2 * kDt);
  engine::Transform& target = rig->Followobject->transform();
  ASSERT_EQ(target.parent(), &body->transform());
  EXPECT_EQ(target.localPosition(), Vec3(0, 0, 0));
  Camerahandler::OnCoasterChnage.Invoke();
  // Being detached keeps the target from going down with the old train's body, and the reference
  // taken above stays usable.
  EXPECT_EQ(target.parent(), nullptr);
  // A knock-off re-attaches it to the head car's body.
  PathFollower::Mastercollapsedaction.Invoke();
  EXPECT_EQ(target.parent(), &body->transform());
  EXPECT_EQ(target.localPosition(), Vec3(0, 0, 0));
}

TEST_F(RigFixture, TheFinishPlaysTheFinishEffect) {
  RunIntoFullChase();
  ASSERT_TRUE(rig->_pLCEffect);
  EXPECT_FALSE(rig->_pLCEffect->isPlaying());
  Camerahandler::OnFinishReached.Invoke();
  EXPECT_TRUE(rig->_pLCEffect->isPlaying());
}

TEST_F(RigFixture, DisablingTheRigClearsTheSideViewHookAndItsOwnHandlers) {
  RunSeconds(Camerahandler::kSetupDelay + 2 * kDt);
  // The two handlers are the race controller's and the rig's. Disabling the rig empties this hook
  // completely, whereas OnFinishReached loses only the rig's own handler.
  EXPECT_EQ(Camerahandler::EnableChangecameraview.HandlerCount(), 2u);
  rig->SetEnabled(false);
  EXPECT_EQ(Camerahandler::EnableChangecameraview.HandlerCount(), 0u);
  EXPECT_EQ(Camerahandler::OnGetMasterCoaster.HandlerCount(), 0u);
  EXPECT_EQ(Camerahandler::OnFinishReached.HandlerCount(), 1u) << "the race controller's outcome stays";
}

TEST_F(RigFixture, RaisesAfterTheRaceSceneIsGoneReachNoRig) {
  RunIntoFullChase();
  engine.scenes().LoadScene("Next");
  // LoadScene does not swap at once as LoadImmediately does; the change of scene needs this frame.
  engine.Frame(kDt);
  EXPECT_FALSE(Camerahandler::camerashakeaction.HasHandler());
  EXPECT_FALSE(Camerahandler::Gettotalcoastersaction.HasHandler());
  EXPECT_FALSE(Camerahandler::Enableclosecameraview.HasHandler());
  EXPECT_FALSE(Camerahandler::OnFinishReached.HasHandler());
  // These raises have no checks after them: the test passes if they return without touching the
  // destroyed rig.
  Camerahandler::camerashakeaction.Invoke();
  Camerahandler::Gettotalcoastersaction.Invoke(3);
  Camerahandler::Enableclosecameraview.Invoke(true);
}
