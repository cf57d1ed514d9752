/*
 * Checks scaled and unscaled waits, named delayed calls, and how many physics steps a stretch of
 * time gives. A component counts what fires while the tests step frames of known length, mostly
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

struct Timed : Component {
  int invoked = 0;
  int gameWaits = 0;
  int unscaledWaits = 0;
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
  Routine GameWait() {
    co_await Wait(0.5f);
    ++gameWaits;
  }
  Routine UnscaledWait() {
    co_await WaitUnscaled(0.5f);
    ++unscaledWaits;
  }
};

class Timing : public ::testing::Test, public CoreFixture {
 protected:
  Timed* t = nullptr;
  void SetUp() override {
    Load("S", [this](Scene& s) { t = s.CreateObject("T")->AddComponent<Timed>(); });
    Frames(1);
  }
};

TEST_F(Timing, TimeScaleZeroHoldsGameTimeButNotUnscaledWaits) {
  t->Invoke("Bump", 0.5f, [this] { ++t->invoked; });
  t->StartRoutine(t->GameWait());
  t->StartRoutine(t->UnscaledWait());
  // The frame in SetUp may already have run a step, so only the difference counts.
  const int stepsBefore = t->fixedSteps;
  Time::SetTimeScale(0);
  // One second of real time: enough for the 0.5 s unscaled wait, while game time does not advance
  // at all.
  Frames(60);
  EXPECT_EQ(t->invoked, 0);
  EXPECT_EQ(t->gameWaits, 0);
  EXPECT_EQ(t->fixedSteps, stepsBefore) << "no physics step while time stands still";
  EXPECT_EQ(t->unscaledWaits, 1);
  Time::SetTimeScale(1);
  // Thirty frames make up the 0.5 s; one more leaves room for rounding.
  Frames(31);
  EXPECT_EQ(t->invoked, 1);
  EXPECT_EQ(t->gameWaits, 1);
}

TEST_F(Timing, CancelInvokeByNameKeepsOthers) {
  // The weights 1 and 10 show in the sum which of the two calls ran.
  t->Invoke("A", 0.2f, [this] { t->invoked += 1; });
  t->Invoke("B", 0.2f, [this] { t->invoked += 10; });
  EXPECT_TRUE(t->IsInvoking("A"));
  t->CancelInvoke("A");
  EXPECT_FALSE(t->IsInvoking("A"));
  EXPECT_TRUE(t->IsInvoking("B"));
  Frames(20);
  EXPECT_EQ(t->invoked, 10);
  EXPECT_FALSE(t->IsInvoking());
}

TEST_F(Timing, InvokeRepeatingRunsAtItsRate) {
  t->InvokeRepeating("Tick", 0.5f, 0.25f, [this] { ++t->invoked; });
  Frames(60);  // 1 s: at 0.5, 0.75, 1.0
  EXPECT_EQ(t->invoked, 3);
}

TEST_F(Timing, WaitResumesOnTheFrameItsTimeIsReached) {
  t->StartRoutine(t->GameWait());
  // 29 frames are about 0.483 s, just short of 0.5; the thirtieth reaches it.
  Frames(29);
  EXPECT_EQ(t->gameWaits, 0);
  Frames(1);
  EXPECT_EQ(t->gameWaits, 1);
}

TEST_F(Timing, StoppedRoutineByHandleNeverResumes) {
  RoutineHandle h = t->StartRoutine(t->GameWait());
  EXPECT_TRUE(Engine::Get().scheduler().IsRunning(h));
  t->StopRoutine(h);
  Frames(60);
  EXPECT_EQ(t->gameWaits, 0);
}

TEST(FixedStep, FiftyStepsPerSimulatedSecondWhateverTheFrameTime) {
  for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144, 0.05f, 0.1f, 0.25f}) {
    CoreFixture f;
    Timed* t = nullptr;
    f.Load("S", [&](Scene& s) { t = s.CreateObject("T")->AddComponent<Timed>(); });
    // Rounded, not cut off: 10 / 0.1f comes out just under 100, and 99 frames would lose a tenth
    // of a second, or five steps.
    const int frames = static_cast<int>(std::lround(10.0 / dt));
    f.Frames(frames, dt);
    EXPECT_EQ(t->fixedSteps, 500) << "frame time " << dt;
  }
}

TEST(FixedStep, FrameTimeIsCappedSoALongStallDoesNotFloodPhysics) {
  CoreFixture f;
  Timed* t = nullptr;
  f.Load("S", [&](Scene& s) { t = s.CreateObject("T")->AddComponent<Timed>(); });
  f.Frames(1, 5.0f);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
  // The 5 s frame is cut to 1/3 s, which holds 16.67 steps of 0.02 s, so 16 whole ones run.
  EXPECT_EQ(t->fixedSteps, 16);
}

}  // namespace
