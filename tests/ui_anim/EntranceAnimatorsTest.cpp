/*
 * Steps the entrance and pulse components through simulated time and checks the scales, positions
 * and colours they leave on their objects. Every test creates its objects in a lambda passed to
 * Build, sets the component fields there, and then advances with Frames or Seconds. The checks
 * made straight after Build already depend on those fields, so the fields have to be set inside
 * the lambda. Most tests also switch the object or component off and on in mid-animation, because
 * a surviving old tween or a wrongly remembered home position shows up there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "ui_anim/FadeEffectHandler.h"
#include "ui_anim/LoopScaleTweenAnim.h"
#include "ui_anim/MoveMe.h"
#include "ui_anim/MoveTweenAnim.h"
#include "ui_anim/PingPong.h"
#include "ui_anim/ScaleMe.h"
#include "ui_anim/ScaleTweenAnim.h"
#include "UiAnimFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Slack for values that come out of interpolation. Many resting states are compared with EXPECT_EQ
// instead, so a component has to land exactly on its end value, not merely close to it.
constexpr float kTolerance = 1e-4f;

using EntranceAnimatorsTest = ui_anim_test::UiAnimFixture;

// Compares axis by axis, so a failure tells which coordinate is off, and `what` tells which case
// of a loop it came from.
void ExpectNear(const Vec3& got, const Vec3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kTolerance) << what;
  EXPECT_NEAR(got.y, want.y, kTolerance) << what;
  EXPECT_NEAR(got.z, want.z, kTolerance) << what;
}

// No frame runs between the two calls, so whatever a test sees right after Toggle was done by the
// disable and enable themselves and not by elapsed time.
void Toggle(GameObject* go) {
  go->SetActive(false);
  go->SetActive(true);
}

}  // namespace

// The start times are 0.2, 0.4 and 0.6 s. Checks fall at 0.15, 0.25, 0.35, 0.45, 0.55 and 0.65 s,
// which is one frame to either side of each start, so rounding in the summed frame times cannot
// flip a result.
TEST_F(EntranceAnimatorsTest, ScaleMePopsButtonsAFifthOfASecondApartAndDisablingLeavesThemFull) {
  std::vector<GameObject*> buttons;
  GameObject* row = Build([&] {
    GameObject* r = UiObject(canvas(), "Row");
    auto* me = r->AddComponent<ScaleMe>();
    for (const char* name : {"A", "B", "C"}) {
      buttons.push_back(UiObject(&r->transform(), name));
      // The order of this list decides the start order: A is index 0 and starts first.
      me->buttons.emplace_back(buttons.back());
    }
    return r;
  });
  // Frames of 0.05 s: button i starts growing once 0.2 * (i + 1) s have passed.
  struct Step {
    int frames;
    bool grown[3];
  };
  const Step steps[] = {{3, {false, false, false}}, {2, {true, false, false}}, {2, {true, false, false}},
                        {2, {true, true, false}},   {2, {true, true, false}},  {2, {true, true, true}}};
  int at = 0;
  for (const Step& s : steps) {
    Frames(s.frames);
    at += s.frames;
    for (int i = 0; i < 3; ++i) {
      const Vec3 scale = buttons[i]->transform().localScale();
      // Tests only whether growth has begun, so the length and easing of the pop are left open.
      EXPECT_EQ(scale.x > 0, s.grown[i]) << "button " << i << " after " << at << " frames";
      EXPECT_EQ(scale.z, 1.0f) << "depth untouched";
    }
  }

  // At 0.65 s button C has only just started, so it is far from full size when the row goes off.
  // Disabling has to finish the pop, not freeze it.
  row->SetActive(false);
  for (GameObject* b : buttons) EXPECT_EQ(b->transform().localScale(), Vec3(1, 1, 1)) << b->name;
  // A tween that outlived the disable would write a smaller scale again during these frames.
  Frames(2);
  for (GameObject* b : buttons) EXPECT_EQ(b->transform().localScale(), Vec3(1, 1, 1)) << b->name << " stays full";

  // Re-enabled while the old pops would still be running.
  row->SetActive(true);
  Seconds(2);
  for (GameObject* b : buttons) EXPECT_EQ(b->transform().localScale(), Vec3(1, 1, 1)) << b->name << " popped again";
}

TEST_F(EntranceAnimatorsTest, ScaleTweenAnimRestartsFromZeroWhenReenabledMidTweenUnlessOncePerScene) {
  for (const bool once : {false, true}) {
    ScaleTweenAnim* anim = nullptr;
    GameObject* go = Build([&] {
      GameObject* g = UiObject(canvas(), "Badge");
      anim = g->AddComponent<ScaleTweenAnim>();
      // The target differs from 1 so that the final check proves the size came from this field and
      // not from a default scale.
      anim->DefaultScaleValue = {0.9f, 0.9f, 1};
      anim->IsAnimOncePerSceneActive = once;
      return g;
    });
    EXPECT_EQ(go->transform().localScale(), Vec3(0, 0, 1)) << "enters from zero width and height";
    Frames(5);
    const float midway = go->transform().localScale().x;
    // Must stop here on failure: with midway at zero, the kept and the restarted scale below would
    // be the same number.
    ASSERT_GT(midway, 0.0f);

    Toggle(go);
    const float afterToggle = go->transform().localScale().x;
    // With the once flag the toggle leaves the running entrance where it was; without it the scale
    // drops to zero within the same call.
    EXPECT_EQ(afterToggle, once ? midway : 0.0f) << "once " << once;
    if (!once) {
      // Five frames from zero must give the same size as the first five did. The old tween, had it
      // gone on, would now be ten frames in and larger.
      Frames(5);
      EXPECT_NEAR(go->transform().localScale().x, midway, kTolerance) << "a fresh entrance, not the old one";
    }
    Seconds(1);
    EXPECT_EQ(go->transform().localScale(), Vec3(0.9f, 0.9f, 1)) << "once " << once;
    engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(EntranceAnimatorsTest, LoopScaleReenabledDuringItsDelayStartsOnePulse) {
  GameObject* go = Build([&] {
    GameObject* g = UiObject(canvas(), "Pulse");
    auto* pulse = g->AddComponent<LoopScaleTweenAnim>();
    pulse->_xx = pulse->_yy = 1.2f;
    pulse->_delay = 0.5f;
    return g;
  });
  Frames(4);
  Toggle(go);  // 0.2 s into the delay: the pending start is replaced
  Frames(9);   // 0.65 s after the first enabling, 0.45 s after the second
  // The first start was due at 0.5 s, so if it had survived, its pulse would be 0.15 s old here
  // and the scale above 1.
  EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1)) << "the first start was cancelled";
  Frames(1);  // the second start is due now; its pulse moves from the next frame
  Frames(10);
  // The pulse takes ten frames, 0.5 s, to reach its peak and ten more to return. A second pulse
  // begun at another moment would be out of step with these two readings.
  EXPECT_NEAR(go->transform().localScale().x, 1.2f, kTolerance) << "peak of the pulse";
  Frames(10);
  EXPECT_NEAR(go->transform().localScale().x, 1.0f, kTolerance) << "back to full size: a single pulse";
  EXPECT_EQ(go->transform().localScale().z, 1.0f);
}

TEST_F(EntranceAnimatorsTest, MoveTweenAnimSlidesInFromItsDistanceInTheSpaceItMovesIn) {
  struct Case {
    MoveTweenAnim::eMOVE_MODE mode;
    bool ui;
    // Relative to the resting place: Left in 3D rests at (5, 7, 0) and therefore starts at (-995,
    // 7, 0).
    Vec3 startOffset;
  };
  using Mode = MoveTweenAnim::eMOVE_MODE;
  const Case cases[] = {
      {Mode::Up, true, {0, 1000, 0}},    {Mode::Down, true, {0, -1000, 0}}, {Mode::Left, true, {-1000, 0, 0}},
      {Mode::Right, true, {1000, 0, 0}}, {Mode::Up, false, {0, 1000, 0}},   {Mode::Left, false, {-1000, 0, 0}},
  };
  for (const Case& c : cases) {
    GameObject* element = nullptr;
    GameObject* holder = Build([&] {
      // The holder sits away from the canvas centre, so local and world differ.
      GameObject* h = c.ui ? UiObject(canvas(), "Holder", {300, -200}) : scene().CreateObject("Holder");
      h->transform().SetLocalPosition(c.ui ? Vec3(300, -200, 0) : Vec3(5, 7, 0));
      // The element rests at local zero.
      element = c.ui ? UiObject(&h->transform(), "Element") : scene().CreateObject("Element", &h->transform());
      auto* anim = element->AddComponent<MoveTweenAnim>();
      anim->_moveMode = c.mode;
      return h;
    });
    // Canvas elements are measured in local space and 3D ones in world space, matching the space
    // the slide works in. Reading the wrong one would be off by the holder's position.
    auto where = [&] { return c.ui ? element->transform().localPosition() : element->transform().position(); };
    const Vec3 rest = c.ui ? Vec3(0, 0, 0) : Vec3(5, 7, 0);
    const std::string what = "mode " + std::to_string(static_cast<int>(c.mode)) + (c.ui ? " on a canvas" : " in 3D");
    ExpectNear(where(), rest + c.startOffset, what);
    Frames(4);
    Toggle(element);  // mid-slide: back to the start, and still coming home to rest
    ExpectNear(where(), rest + c.startOffset, what + " re-enabled");
    Seconds(1);
    // Local zero is home in both kinds of case, since the 3D rest point (5, 7, 0) is the holder's
    // own position.
    ExpectNear(element->transform().localPosition(), Vec3(0, 0, 0), what + " home");
    engine::Destroy(holder);
    Frames(1);
  }
}

TEST_F(EntranceAnimatorsTest, MoveMeButtonsReenabledMidWayStillEndWhereTheyBelong) {
  std::vector<GameObject*> buttons;
  GameObject* row = Build([&] {
    GameObject* r = UiObject(canvas(), "Row");
    auto* me = r->AddComponent<MoveMe>();
    me->tweenTypee = MoveMe::TweenType::movable;
    me->axis = MoveMe::MoveAxis::Y;
    me->y = -600;
    me->easetype = engine::EaseType::Linear;
    // The two x values differ so the final check also shows that a move along Y leaves x alone.
    for (float x : {-200.0f, 200.0f}) {
      buttons.push_back(UiObject(&r->transform(), "Button", {x, 80}));
      me->button.emplace_back(buttons.back());
    }
    return r;
  });
  EXPECT_EQ(buttons[0]->transform().localPosition().y, -600.0f) << "placed at the start at once";
  Frames(8);  // first button half way, second just started
  // Half way on a linear path from -600 to 80 is y = -260. If re-enabling took the current place
  // as the destination, the first button would end there and not at 80.
  Toggle(row);
  Seconds(2);
  EXPECT_EQ(buttons[0]->transform().localPosition(), Vec3(-200, 80, 0));
  EXPECT_EQ(buttons[1]->transform().localPosition(), Vec3(200, 80, 0));
}

TEST_F(EntranceAnimatorsTest, PingPongPulsesOnlyWhileEnabled) {
  PingPong* pulse = nullptr;
  GameObject* go = Build([&] {
    GameObject* g = UiObject(canvas(), "Claim");
    pulse = g->AddComponent<PingPong>();
    // Disables the component alone; the object stays active, unlike with Toggle.
    pulse->SetEnabled(false);
    return g;
  });
  Frames(3);
  EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1)) << "not ready yet";
  pulse->SetEnabled(true);
  Frames(4);
  EXPECT_GT(go->transform().localScale().x, 1.0f);
  pulse->SetEnabled(false);
  Frames(4);
  // The comparison is exact, so disabling must reset the scale and not just stop the pulse at its
  // current size.
  EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1)) << "held at full size";
  pulse->SetEnabled(true);
  Frames(3);
  EXPECT_GT(go->transform().localScale().x, 1.0f) << "pulsing again";
}

TEST_F(EntranceAnimatorsTest, FadeEffectStartsFromItsModesAlphaEachTimeItIsEnabled) {
  for (const auto mode : {FadeEffectHandler::eFADE_MODE::FadeIn, FadeEffectHandler::eFADE_MODE::fadeOut}) {
    engine::Image* image = nullptr;
    GameObject* go = Build([&] {
      GameObject* g = UiObject(canvas(), "Glow");
      image = g->AddComponent<engine::Image>();
      // The alpha equals fadeAmount, so the finished fade must give back this whole colour, and
      // the uneven red, green and blue values reveal a fade that touches more than alpha.
      image->color = {0.2f, 0.4f, 0.6f, 0.5f};
      auto* fade = g->AddComponent<FadeEffectHandler>();
      fade->_fademode = mode;
      fade->fadeAmount = 0.5f;
      fade->fadeTime = 0.5f;
      return g;
    });
    const float start = mode == FadeEffectHandler::eFADE_MODE::FadeIn ? 0.0f : 1.0f;
    EXPECT_EQ(image->alpha(), start);
    Frames(5);
    // Five frames are 0.25 s, half of fadeTime: a fade-in reads (0 + 0.5) / 2 = 0.25 and a
    // fade-out (1 + 0.5) / 2 = 0.75.
    EXPECT_NEAR(image->alpha(), (start + 0.5f) / 2, kTolerance) << "linear";
    Toggle(go);
    EXPECT_EQ(image->alpha(), start) << "restarted";
    Seconds(1);
    EXPECT_EQ(image->color, engine::Vec4(0.2f, 0.4f, 0.6f, 0.5f));
    engine::Destroy(go);
    Frames(1);
  }
}
