/*
 * Drives tweens through a real engine with fixed frames of 0.125 s and checks the values,
 * positions and callbacks that come out. The fixture loads an empty scene, installs the Tweener on
 * the engine and clears it again afterwards; tests create objects, start tweens and then count
 * frames. Because the step is exact, expected values can be worked out by hand: a tween of 1 s
 * takes eight frames. Recorder collects what value tweens write, and Starter covers a tween born
 * in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweener.h"

using namespace engine;

namespace {

// An exact binary fraction, so frame sums land on the tween's ends.
constexpr float kDt = 0.125f;

class TweenerTest : public ::testing::Test {
 protected:
  // The scene is loaded before any test body runs because Make() creates its objects in the active
  // scene.
  TweenerTest() {
    engine.scenes().Register("Tweens", [](Scene&) {});
    engine.scenes().LoadImmediately("Tweens");
    Tweener::Install(engine);
  }
  // The body runs before the engine member is destroyed, so the tweens are dropped while their
  // objects still exist.
  ~TweenerTest() override { Tweener::Clear(); }

  GameObject* Make(const char* name = "Obj") { return engine.scenes().GetActiveScene().CreateObject(name); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // The ease stays at the TweenDef default; the evenly spaced values expected below rely on that
  // default being linear.
  static TweenDef Def(float duration, float delay = 0, LoopType loop = LoopType::None) {
    TweenDef d;
    d.duration = duration;
    d.delay = delay;
    d.loop = loop;
    return d;
  }

  Engine engine;
};

// Records every value a value tween writes.
struct Recorder {
  std::vector<float> values;
  int completions = 0;
  // Stays -1 if no completion came, or if it came before any value was written.
  float valueAtCompletion = -1;
  TweenCallback<float> Update() {
    // The callbacks capture this, so a Recorder must outlive every frame in which its tween can
    // still run.
    return {"Record", [this](float v) { values.push_back(v); }};
  }
  TweenCallback<> Complete() {
    return {"Done", [this] {
              ++completions;
              valueAtCompletion = values.empty() ? -1 : values.back();
            }};
  }
};

}  // namespace

TEST_F(TweenerTest, ValueTweenWritesEachFrameAndCompletesOnceAfterTheEndValue) {
  Recorder r;
  TweenDef d = Def(1.0f);
  d.onComplete = r.Complete();
  const TweenHandle h = Tweener::ValueTo(Make(), 0.0f, 8.0f, d, r.Update());
  // Eight frames finish the tween, each adding 8 * 0.125 = 1; the other four would reveal a late
  // write or a second completion.
  Frames(12);
  EXPECT_EQ(r.values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(r.completions, 1);
  EXPECT_EQ(r.valueAtCompletion, 8.0f);
  EXPECT_FALSE(Tweener::IsRunning(h));
}

TEST_F(TweenerTest, LoopTypesAfterWholeAndPartPasses) {
  struct Case {
    LoopType loop;
    int frames;  // of 0.125 s; one pass is 0.5 s
    float expected;
  };
  // One pass is four frames. PingPong after 6 frames is halfway back, at 5; Loop after 5 frames is
  // one frame into its second pass, at 10 * 0.125 / 0.5 = 2.5; None stays on 10 after its end.
  const Case cases[] = {
      {LoopType::PingPong, 4, 10}, {LoopType::PingPong, 6, 5}, {LoopType::PingPong, 8, 0},
      {LoopType::PingPong, 10, 5}, {LoopType::PingPong, 12, 10}, {LoopType::Loop, 2, 5},
      {LoopType::Loop, 5, 2.5f},   {LoopType::Loop, 7, 7.5f},   {LoopType::None, 7, 10},
  };
  for (const Case& c : cases) {
    // A looping tween from the previous case would otherwise go on writing into a Recorder that
    // has left its scope.
    Tweener::Clear();
    Recorder r;
    TweenDef d = Def(0.5f, 0, c.loop);
    d.onComplete = r.Complete();
    GameObject* go = Make();
    Tweener::ValueTo(go, 0.0f, 10.0f, d, r.Update());
    Frames(c.frames);
    ASSERT_FALSE(r.values.empty());
    EXPECT_NEAR(r.values.back(), c.expected, 1e-4f) << static_cast<int>(c.loop) << " after " << c.frames;
    // A looping tween has no end, so it neither completes nor stops counting as tweening.
    EXPECT_EQ(r.completions, c.loop == LoopType::None ? 1 : 0);
    EXPECT_EQ(Tweener::IsTweening(go), c.loop != LoopType::None);
  }
}

TEST_F(TweenerTest, DelayPassesFirstAndToTweensReadTheirStartWhenItEnds) {
  GameObject* go = Make();
  go->transform().SetLocalPosition({0, 0, 0});
  TweenDef d = Def(0.5f, 0.5f);
  Tweener::MoveTo(go, Axes::X(10), d);
  Frames(3);  // 0.375 s of the delay
  EXPECT_EQ(go->transform().localPosition().x, 0);
  EXPECT_TRUE(Tweener::IsTweening(go));
  EXPECT_TRUE(Tweener::TweensOf(go).at(0).waiting);
  go->transform().SetLocalPosition({6, 0, 0});  // moved during the delay, so it starts from 6
  Frames(1);  // the delay ends
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 6);
  EXPECT_FALSE(Tweener::TweensOf(go).at(0).waiting);
  // Half of the 0.5 s has passed: 6 + (10 - 6) * 0.5 = 8. Had the start been read when the tween
  // was made, this would be 5.
  Frames(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 8);
  Frames(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 10);
  EXPECT_FALSE(Tweener::IsTweening(go));
}

TEST_F(TweenerTest, TimeScaleZeroHoldsGameTimeTweensButNotUnscaledOnes) {
  Recorder game, unscaled;
  Tweener::ValueTo(Make("Game"), 0.0f, 1.0f, Def(1.0f, 0.25f), game.Update());
  TweenDef u = Def(1.0f, 0.25f);
  u.ignoreTimeScale = true;
  u.onComplete = unscaled.Complete();
  Tweener::ValueTo(Make("Paused menu"), 0.0f, 1.0f, u, unscaled.Update());
  Time::SetTimeScale(0);
  // Ten frames are 1.25 s, exactly the delay plus the duration of the unscaled tween. The other
  // one must not even use up its delay.
  Frames(10);
  EXPECT_TRUE(game.values.empty());
  EXPECT_EQ(unscaled.completions, 1);
  Time::SetTimeScale(1);
  // 0.5 s of game time less the untouched 0.25 s delay leaves a quarter of the tween.
  Frames(4);
  EXPECT_FLOAT_EQ(game.values.back(), 0.25f);
}

TEST_F(TweenerTest, StopAllRemovesRunningAndWaitingTweensOfThatObjectOnly) {
  GameObject* go = Make();
  GameObject* other = Make("Other");
  Recorder running, waiting, kept;
  TweenDef d = Def(1.0f);
  d.onComplete = running.Complete();
  Tweener::ValueTo(go, 0.0f, 1.0f, d, running.Update());
  Tweener::ScaleTo(go, Axes::All({2, 2, 2}), Def(1.0f, 5.0f));
  Tweener::ValueTo(go, 0.0f, 1.0f, Def(1.0f, 5.0f), waiting.Update());
  Tweener::ValueTo(other, 0.0f, 1.0f, Def(1.0f), kept.Update());
  Frames(2);
  Tweener::StopAll(go);
  EXPECT_FALSE(Tweener::IsTweening(go));
  EXPECT_TRUE(Tweener::IsTweening(other));
  const size_t before = running.values.size();
  // 7.5 s, well past the 5 s delay and 1 s duration, so a waiting tween that survived StopAll
  // would have shown itself.
  Frames(60);
  EXPECT_EQ(running.values.size(), before);
  EXPECT_EQ(running.completions, 0);
  EXPECT_TRUE(waiting.values.empty());
  EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(kept.values.back(), 1.0f);
}

TEST_F(TweenerTest, ScaleFromOnXYJumpsAtOnceAndLeavesZAlone) {
  GameObject* go = Make();
  go->transform().SetLocalScale({2, 2, 3});
  TweenDef d = Def(0.5f, 0.25f);
  d.ease = EaseType::Spring;
  // Only x and y are set in Axes. The scale held at the call, 2 and 2, becomes the end, and the
  // given 0 is written straight away.
  Tweener::ScaleFrom(go, Axes{.x = 0, .y = 0}, d);
  EXPECT_EQ(go->transform().localScale(), Vec3(0, 0, 3));  // at once, before the delay
  Frames(3);
  // Writes x and y back as they are and changes only z, in mid-tween; the final 5 proves that the
  // tween never writes z.
  go->transform().SetLocalScale({go->transform().localScale().x, go->transform().localScale().y, 5});
  Frames(10);
  EXPECT_EQ(go->transform().localScale(), Vec3(2, 2, 5));
}

TEST_F(TweenerTest, MoveFromAndMoveByReturnToWhereTheObjectWas) {
  GameObject* panel = Make("Panel");
  panel->transform().SetLocalPosition({0, 0, 0});
  Tweener::MoveFrom(panel, Axes::Y(1000), Def(0.5f));
  EXPECT_EQ(panel->transform().localPosition(), Vec3(0, 1000, 0));
  Frames(2);
  EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 500);
  Frames(2);
  EXPECT_EQ(panel->transform().localPosition(), Vec3(0, 0, 0));

  GameObject* arrow = Make("Arrow");
  arrow->transform().SetLocalPosition({4, 1, 0});
  // The offset counts from the position at the start: y goes from 1 to 1.5 in two frames and back
  // to 1 in the next two.
  Tweener::MoveBy(arrow, {0, 0.5f, 0}, Def(0.25f, 0, LoopType::PingPong));
  Frames(2);
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 1.5f);
  arrow->transform().SetLocalPosition({7, arrow->transform().localPosition().y, 0});  // x is not the tween's
  Frames(2);
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().x, 7.0f);
}

TEST_F(TweenerTest, WorldSpaceMovesReachWorldTargetsUnderAMovedParent) {
  GameObject* parent = Make("Screen");
  parent->transform().SetLocalPosition({100, 0, 0});
  GameObject* coin = engine.scenes().GetActiveScene().CreateObject("Coin", &parent->transform());
  coin->transform().SetLocalPosition({0, 0, 0});
  TweenDef d = Def(0.5f);
  d.space = Space::World;
  d.ease = EaseType::OutCirc;
  // The parent sits at x 100 without rotation or scale, so world x 10 means local x 10 - 100 =
  // -90.
  Tweener::MoveTo(coin, Axes::All({10, 20, 0}), d);
  Frames(4);
  EXPECT_NEAR(coin->transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(coin->transform().position().y, 20, 1e-4f);
  EXPECT_NEAR(coin->transform().localPosition().x, -90, 1e-4f);
}

TEST_F(TweenerTest, PunchEndsWhereItStarted) {
  GameObject* go = Make();
  TweenDef d = Def(1.0f);
  d.ease = EaseType::Punch;
  Tweener::ScaleTo(go, Axes::All({2, 2, 2}), d);
  // An eighth of the way in, the scale is 1 + (2 - 1) * ease, so above 1.5 means that the punch is
  // already past half its strength. The target of 2 is a peak here, not an end.
  Frames(1);
  EXPECT_GT(go->transform().localScale().x, 1.5f);
  Frames(7);
  EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenerTest, ZeroDurationLandsOnTheEndAtTheFirstUpdate) {
  Recorder r;
  TweenDef d = Def(0);
  d.onComplete = r.Complete();
  Tweener::ValueTo(Make(), 3.0f, 4.0f, d, r.Update());
  Frames(3);
  // The start value 3 is never written, and the two further frames add neither a value nor a
  // completion.
  EXPECT_EQ(r.values, std::vector<float>{4.0f});
  EXPECT_EQ(r.completions, 1);
}

TEST_F(TweenerTest, DestroyedTargetStopsItsTweenSilently) {
  GameObject* go = Make();
  Recorder r;
  TweenDef d = Def(1.0f);
  d.onComplete = r.Complete();
  const TweenHandle value = Tweener::ValueTo(go, 0.0f, 1.0f, d, r.Update());
  const TweenHandle move = Tweener::MoveTo(go, Axes::X(5), Def(1.0f));
  Frames(2);
  const size_t before = r.values.size();
  Destroy(go);
  // 2.5 s, more than the 0.75 s both tweens had left, so neither may finish late. The count taken
  // before Destroy also rules out one last write.
  Frames(20);
  EXPECT_EQ(r.values.size(), before);
  EXPECT_EQ(r.completions, 0);
  EXPECT_FALSE(Tweener::IsRunning(value));
  EXPECT_FALSE(Tweener::IsRunning(move));
}

TEST_F(TweenerTest, CallbacksMayChainAndStopTweens) {
  GameObject* toast = Make("Toast");
  toast->transform().SetLocalScale({0, 0, 0});
  // Pop in, then shrink away after a while: the second starts from full size.
  TweenDef in = Def(0.25f);
  in.ease = EaseType::OutBack;
  TweenDef out = in;
  out.delay = 0.5f;
  Tweener::ScaleTo(toast, Axes::All({1, 1, 1}), in);
  // Both tweens exist from the start on the same object. This one reads its start only after its
  // 0.5 s delay, when the first has already reached 1; read now, it would be 0 and nothing would
  // shrink.
  Tweener::ScaleTo(toast, Axes::All({0, 0, 0}), out);
  Frames(2);
  EXPECT_EQ(toast->transform().localScale(), Vec3(1, 1, 1));
  Frames(4);
  EXPECT_EQ(toast->transform().localScale(), Vec3(0, 0, 0));

  // A completion that starts the next step of a sequence.
  GameObject* go = Make();
  Recorder second;
  TweenDef first = Def(0.25f);
  first.onComplete = {"Next", [&] { Tweener::ValueTo(go, 0.0f, 1.0f, Def(0.25f), second.Update()); }};
  Tweener::ValueTo(go, 0.0f, 1.0f, first, {});
  // The first tween completes in frame 2 and starts the second, which does not advance in that
  // same frame: frames 3 and 4 give 0.5 and 1.
  Frames(4);
  EXPECT_EQ(second.values, (std::vector<float>{0.5f, 1.0f}));

  // An update that stops its own tween: no completion follows.
  Recorder stopped;
  TweenDef last = Def(0.125f);
  last.onComplete = stopped.Complete();
  // The duration is a single frame, so the tween is stopped in the very update that would have
  // completed it.
  Tweener::ValueTo(go, 0.0f, 1.0f, last, {"StopAll", [&](float) { Tweener::StopAll(go); }});
  Frames(2);
  EXPECT_EQ(stopped.completions, 0);
}

namespace {
// Starts a tween from its Update, as game components do.
struct Starter : Component {
  // Set by the test before the first frame; the tween's callback writes through it unchecked.
  std::vector<float>* values = nullptr;
  bool done = false;
  void Update() override {
    // Update runs every frame, and without this each frame would start another tween.
    if (done) return;
    done = true;
    TweenDef d;
    d.duration = 0.5f;
    Tweener::ValueTo(&gameObject(), 0.0f, 1.0f, d, {"Collect", [this](float v) { values->push_back(v); }});
  }
};
}  // namespace

TEST_F(TweenerTest, TweenMadeInsideAFrameStartsCountingFromThere) {
  std::vector<float> values;
  Make()->AddComponent<Starter>()->values = &values;
  // The tween is made during this frame and must not be credited with its 0.125 s; the next four
  // frames then give steps of 0.125 / 0.5 = 0.25.
  Frames(1);
  EXPECT_TRUE(values.empty());
  Frames(4);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(TweenerTest, TweensCarryTheirOperationNames) {
  GameObject* go = Make();
  TweenDef d = Def(1.0f);
  d.onComplete = {"OnSpriteFadeComplete", [] {}};
  Tweener::ValueTo(go, 0.0f, 1.0f, d, {"SpriteFade", [](float) {}});
  Tweener::ValueTo(go, Vec2(0, 0), Vec2(1, 1), Def(1.0f), {"MoveToObj", [](Vec2) {}});
  const auto infos = Tweener::TweensOf(go);
  // Stops the test here on a wrong count, since the lines below index the list. The tweens are
  // listed in the order they were made.
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].kind, "ValueTo");
  EXPECT_EQ(infos[0].onUpdateName, "SpriteFade");
  EXPECT_EQ(infos[0].onCompleteName, "OnSpriteFadeComplete");
  EXPECT_EQ(infos[1].onUpdateName, "MoveToObj");
}
