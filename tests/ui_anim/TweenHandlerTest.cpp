/*
 * Runs TweenHandler through its effects and checks the element before the entrance, after it and
 * after the exit. Make builds one element with a known look and shared timings, and Check compares
 * just the properties a case names. A table covers the resting states of the effects, while the
 * later tests step single frames to pin down timing, easing and interrupted or repeated calls.
 * Call_Anim plays the entrance and Reverse_Anim the exit, and either may follow the other before
 * it has finished.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/UiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_anim/TweenHandler.h"
#include "UiAnimFixture.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Effect = TweenHandler::e_EffectType;
using Side = TweenHandler::e_SlideFrom;

namespace {

// The designed look of every test element.
const Vec2 kPlace{100, 200};
// Three different colour channels expose a fade that changes more than alpha, and the alpha of 1
// differs from the fade-in target of 0.6.
const Vec4 kColour{0.2f, 0.4f, 0.6f, 1.0f};
// Neither this nor kFillVal is among the fills the table expects (1, 0.01 and 0), so a fill left
// at either value fails.
constexpr float kDesignedFill = 0.3f;
constexpr float kAlphaVal = 0.6f;
constexpr float kFillVal = 0.5f;
constexpr float kTolerance = 1e-4f;

// Cases fill this by position, for example {Effect::Scale, Side::None, false, false, false, 0.8f},
// so inserting or reordering fields silently changes their meaning.
struct Element {
  Effect effect = Effect::Slide;
  Side side = Side::None;
  bool withAlpha = false;
  bool background = false;
  bool text = false;       // a text element (AlphaFade on its text), no image
  float scale = 1;         // designed uniform scale
};

// What a test looks at; a field left empty is not checked.
struct Expect {
  // Cases name these fields with designated initialisers, which must follow declaration order;
  // moving a field here can stop the table from compiling.
  std::optional<Vec2> pos = std::nullopt;
  std::optional<Vec3> scale = std::nullopt;
  std::optional<float> z = std::nullopt;
  std::optional<float> alpha = std::nullopt;
  std::optional<float> textAlpha = std::nullopt;
  std::optional<float> fill = std::nullopt;
  std::optional<bool> imageOn = std::nullopt;
  std::optional<float> blur = std::nullopt;
  std::optional<float> glow = std::nullopt;
  std::optional<float> glitch = std::nullopt;
  std::optional<float> x = std::nullopt;  // local x
};

class TweenHandlerTest : public ui_anim_test::UiAnimFixture {
 protected:
  // Builds one element with the shared settings: 0.25 s entrance delay, 0.5 s effect time and 0.1
  // s exit delay. It returns with the element already in its pre-entrance state, since Build has
  // run by then.
  TweenHandler* Make(const Element& e, const std::function<void(TweenHandler&)>& tune = {}) {
    TweenHandler* handler = nullptr;
    Build([&] {
      engine::GameObject* go = UiObject(canvas(), "Element", kPlace);
      if (e.text) {
        go->AddComponent<engine::Text>()->color = kColour;
      } else {
        auto* image = go->AddComponent<engine::Image>();
        image->color = kColour;
        image->fillAmount = kDesignedFill;
      }
      go->transform().SetLocalScale(Vec3(e.scale));
      handler = go->AddComponent<TweenHandler>();
      handler->m_EffectType = e.effect;
      handler->m_SlideFrom = e.side;
      handler->mb_WithAlphaFade = e.withAlpha;
      handler->mb_isBG = e.background;
      handler->mb_IsText = e.text;
      handler->effectType = engine::EaseType::OutQuad;
      handler->mf_AlphaVal = kAlphaVal;
      handler->mf_Time = 0.5f;
      handler->mf_Delay = 0.25f;
      handler->mf_RevDelay = 0.1f;
      handler->mf_FillVal = kFillVal;
      // Runs last so a test can override any shared setting, and still inside the lambda so the
      // change is in place for the first state. An empty function tests false and is skipped.
      if (tune) tune(*handler);
      return go;
    });
    return handler;
  }

  // Image expectations are skipped without notice when the element has no image, and textAlpha
  // when it has no text. A case for a text element therefore has to ask for textAlpha, because
  // alpha would check nothing.
  static void Check(const TweenHandler& h, const Expect& want, const std::string& where) {
    engine::GameObject& go = h.gameObject();
    auto& rt = Rect(&go);
    const auto* image = go.GetComponent<engine::Image>();
    const auto* text = go.GetComponent<engine::Text>();
    const Vec3 s = go.transform().localScale();
    if (want.pos) {
      EXPECT_NEAR(rt.anchoredPosition().x, want.pos->x, kTolerance) << where;
      EXPECT_NEAR(rt.anchoredPosition().y, want.pos->y, kTolerance) << where;
    }
    if (want.scale) {
      EXPECT_NEAR(s.x, want.scale->x, kTolerance) << where << " scale x";
      EXPECT_NEAR(s.y, want.scale->y, kTolerance) << where << " scale y";
      EXPECT_NEAR(s.z, want.scale->z, kTolerance) << where << " scale z";
    }
    if (want.z) {
      EXPECT_NEAR(go.transform().localPosition().z, *want.z, kTolerance) << where << " z";
    }
    if (want.x) {
      EXPECT_NEAR(go.transform().localPosition().x, *want.x, kTolerance) << where << " x";
    }
    if (image) {
      // Fades change the alpha only.
      EXPECT_EQ(Vec3(image->color), Vec3(kColour)) << where;
      if (want.alpha) {
        EXPECT_NEAR(image->alpha(), *want.alpha, kTolerance) << where << " alpha";
      }
      if (want.fill) {
        EXPECT_NEAR(image->fillAmount, *want.fill, kTolerance) << where << " fill";
      }
      if (want.imageOn) {
        EXPECT_EQ(image->enabled(), *want.imageOn) << where << " image enabled";
      }
      if (want.blur) {
        EXPECT_NEAR(image->effect.motionBlur, *want.blur, kTolerance) << where << " blur";
      }
      if (want.glow) {
        EXPECT_NEAR(image->effect.glow, *want.glow, kTolerance) << where << " glow";
      }
      if (want.glitch) {
        EXPECT_NEAR(image->effect.glitch, *want.glitch, kTolerance) << where << " glitch";
      }
    }
    if (text) {
      EXPECT_EQ(Vec3(text->color), Vec3(kColour)) << where;
      if (want.textAlpha) {
        EXPECT_NEAR(text->alpha(), *want.textAlpha, kTolerance) << where << " text alpha";
      }
    }
  }
};

}  // namespace

TEST_F(TweenHandlerTest, EveryEffectHasItsPreEntranceEntranceAndExitState) {
  struct Case {
    const char* name;
    Element element;
    Expect pre, in, out;
  };
  const Vec3 one{1, 1, 1};
  // Pre-entrance and exit states are listed separately because they can differ. Scale starts from
  // zero on all three axes but its exit leaves z at the designed size, and SpreadFlash starts with
  // blur 2 yet exits with blur 1 and glow 3.
  const Case cases[] = {
      {"Slide Left", {Effect::Slide, Side::Left}, {.pos = Vec2{-1500, 200}}, {.pos = kPlace}, {.pos = Vec2{-1500, 200}}},
      {"Slide Right", {Effect::Slide, Side::Right}, {.pos = Vec2{1500, 200}}, {.pos = kPlace}, {.pos = Vec2{1500, 200}}},
      {"Slide Up", {Effect::Slide, Side::Up}, {.pos = Vec2{100, 1500}}, {.pos = kPlace}, {.pos = Vec2{100, 1500}}},
      {"Slide Down", {Effect::Slide, Side::Down}, {.pos = Vec2{100, -1500}}, {.pos = kPlace}, {.pos = Vec2{100, -1500}}},
      // It never moves; its alpha and background steps still run.
      {"Slide None, alpha, background",
       {Effect::Slide, Side::None, true, true},
       {.pos = kPlace, .alpha = 0.0f, .imageOn = false},
       {.pos = kPlace, .alpha = kAlphaVal, .imageOn = true},
       {.pos = kPlace, .alpha = 0.0f, .imageOn = false}},
      {"Scale to a designed 0.8",
       {Effect::Scale, Side::None, false, false, false, 0.8f},
       {.scale = Vec3{0, 0, 0}},
       {.scale = Vec3{0.8f, 0.8f, 0.8f}},
       {.scale = Vec3{0, 0, 0.8f}}},
      {"Scale background",
       {Effect::Scale, Side::None, false, true},
       {.scale = Vec3{0, 0, 0}, .imageOn = false},
       {.scale = one, .imageOn = true},
       {.scale = Vec3{0, 0, 1}, .imageOn = false}},
      {"AlphaFade image", {Effect::AlphaFade}, {.alpha = 0.0f}, {.alpha = kAlphaVal}, {.alpha = 0.0f}},
      {"AlphaFade text",
       {Effect::AlphaFade, Side::None, false, false, true},
       {.textAlpha = 0.0f},
       {.textAlpha = kAlphaVal},
       {.textAlpha = 0.0f}},
      {"ImageFill", {Effect::ImageFill}, {.fill = 1.0f}, {.fill = 0.01f}, {.fill = 0.0f}},
      {"Scale_X", {Effect::Scale_X}, {.scale = Vec3{0, 1, 1}}, {.scale = one}, {.scale = Vec3{0, 1, 1}}},
      {"Scale_Y", {Effect::Scale_Y}, {.scale = Vec3{1, 0, 1}}, {.scale = one}, {.scale = Vec3{1, 0, 1}}},
      // No exit: it stays where the entrance left it.
      {"Punch",
       {Effect::Punch},
       {.pos = kPlace, .scale = Vec3{2, 2, 2}, .z = 1000.0f},
       {.pos = kPlace, .scale = one, .z = 0.0f},
       {.pos = kPlace, .scale = one, .z = 0.0f}},
      {"SpreadFlash",
       {Effect::SpreadFlash},
       {.blur = 2.0f, .glow = 0.0f, .x = 0.0f},
       {.blur = 0.0f, .glow = 0.0f, .x = 100.0f},
       {.blur = 1.0f, .glow = 3.0f, .x = 100.0f}},
      {"GlitchGlow",
       {Effect::GlitchGlow},
       {.scale = Vec3{2, 2, 2}, .z = 1000.0f, .glitch = 0.0f},
       {.scale = one, .z = 0.0f, .glow = 0.0f, .glitch = 0.0f},
       {.scale = one, .z = 0.0f, .glow = 0.0f, .glitch = 0.0f}},
  };
  for (const Case& c : cases) {
    TweenHandler* h = Make(c.element);
    const std::string name = c.name;
    Check(*h, c.pre, name + ": pre-entrance");
    h->Call_Anim();
    // A background shows the moment its page opens and goes the moment it closes.
    Check(*h, {.imageOn = c.in.imageOn}, name + ": entrance called");
    // Two seconds comfortably outlast the 0.25 s delay plus the 0.5 s effect.
    Seconds(2);
    Check(*h, c.in, name + ": entered");
    h->Reverse_Anim();
    Check(*h, {.imageOn = c.out.imageOn}, name + ": exit called");
    Seconds(2);
    Check(*h, c.out, name + ": exited");
    // Each exit leaves the element where the next entrance starts from.
    h->Call_Anim();
    Seconds(2);
    Check(*h, c.in, name + ": entered again");
    engine::Destroy(&h->gameObject());
    Frames(1);
  }
}

// Two frames bring 0.8 to zero by way of 0.4, so neither the 0.5 s effect time nor the 0.1 s exit
// delay applies to this exit. OutBack is chosen because it would not give exactly half at the
// midpoint.
TEST_F(TweenHandlerTest, ScaleExitIsATenthOfASecondAndLinearWhateverTheEasing) {
  TweenHandler* h = Make({Effect::Scale, Side::None, false, false, false, 0.8f},
                         [](TweenHandler& t) { t.effectType = engine::EaseType::OutBack; });
  h->Call_Anim();
  Seconds(2);
  h->Reverse_Anim();
  Frames(1);
  Check(*h, {.scale = Vec3{0.4f, 0.4f, 0.8f}}, "half way");
  Frames(1);
  Check(*h, {.scale = Vec3{0, 0, 0.8f}}, "done");
}

// With mf_Time at 0.5 the fade-in lasts 0.4 s, or eight frames; after seven, a linear fade is at
// about 0.525 of its 0.6. The exit waits five frames and then fades for ten, the full 0.5 s.
TEST_F(TweenHandlerTest, AlphaFadeInEndsATenthEarlyAndTextFadeOutWaitsItsDelay) {
  TweenHandler* h = Make({Effect::AlphaFade, Side::None, false, false, true}, [](TweenHandler& t) {
    t.effectType = engine::EaseType::Linear;
    t.mf_Delay = 0;
    t.mf_RevDelay = 0.25f;
  });
  h->Call_Anim();
  Frames(7);
  const auto* text = h->gameObject().GetComponent<engine::Text>();
  EXPECT_LT(text->alpha(), kAlphaVal) << "0.35 s into a 0.4 s fade";
  Frames(1);
  EXPECT_EQ(text->alpha(), kAlphaVal) << "0.4 s: exactly the fade-in alpha";

  h->Reverse_Anim();
  Frames(5);
  EXPECT_NEAR(text->alpha(), kAlphaVal, kTolerance) << "the 0.25 s exit delay has just passed";
  Frames(9);
  EXPECT_GT(text->alpha(), 0.0f) << "0.45 s into the 0.5 s fade-out";
  Frames(1);
  EXPECT_EQ(text->alpha(), 0.0f);
}

// With mf_AlphaVal at 1 the image does not fade gradually on exit: it reads exactly 1 for nine
// frames and 0 on the tenth. The text exit, by contrast, waits out its delay and then fades.
TEST_F(TweenHandlerTest, OpaqueImageFadeStaysOpaqueThroughItsExitThenVanishes) {
  TweenHandler* h = Make({Effect::AlphaFade}, [](TweenHandler& t) {
    t.mf_AlphaVal = 1;
    t.mf_Delay = 0;
    t.mf_RevDelay = 0;
  });
  h->Call_Anim();
  Seconds(1);
  const auto* image = h->gameObject().GetComponent<engine::Image>();
  h->Reverse_Anim();
  for (int frame = 1; frame < 10; ++frame) {
    Frames(1);
    ASSERT_EQ(image->alpha(), 1.0f) << "frame " << frame << " of the 0.5 s exit";
  }
  Frames(1);
  EXPECT_EQ(image->alpha(), 0.0f);
}

// Three parts overlap with no delay set: the slide runs from 0 to 0.5 s, the flash starts at 0.2 s
// and is over by 0.5 s, and the blur drops from 2 to 1 when it starts and reaches 0 by 0.75 s.
TEST_F(TweenHandlerTest, SpreadFlashSlidesInBlurredAndFlashesAFifthOfASecondAfterTheCall) {
  TweenHandler* h = Make({Effect::SpreadFlash}, [](TweenHandler& t) {
    t.effectType = engine::EaseType::Linear;
    t.mf_Delay = 0;
  });
  h->Call_Anim();
  Frames(4);  // 0.2 s
  Check(*h, {.blur = 2.0f, .glow = 0.0f}, "blur and glow wait");
  const float x = h->transform().localPosition().x;
  // Strictly between start and end, so the slide is already moving while blur and glow still hold
  // their first values.
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(x, 100.0f);
  Frames(1);  // 0.25 s: the blur starts from 1, the flash has begun
  Check(*h, {.blur = 1.0f}, "blur starts");
  EXPECT_GT(h->gameObject().GetComponent<engine::Image>()->effect.glow, 2.5f);
  Frames(5);  // 0.5 s
  Check(*h, {.glow = 0.0f, .x = 100.0f}, "slid in, flash over");
  Frames(5);  // 0.75 s
  Check(*h, {.blur = 0.0f}, "sharp");
}

TEST_F(TweenHandlerTest, EntranceRightAfterAnExitIsNotUndoneByTheExitsLateEnd) {
  // The exit's fade waits 0.5 s, so it would end after the new entrance.
  TweenHandler* h = Make({Effect::AlphaFade, Side::None, false, false, true},
                         [](TweenHandler& t) { t.mf_RevDelay = 0.5f; });
  h->Call_Anim();
  Seconds(2);
  h->Reverse_Anim();
  Frames(1);
  h->Call_Anim();
  Seconds(2);
  Check(*h, {.textAlpha = kAlphaVal}, "reopened");
}

TEST_F(TweenHandlerTest, InitAgainKeepsTheDesignedPlaceOfASlide) {
  TweenHandler* h = Make({Effect::Slide, Side::Left});
  // The element already waits off screen at x = -1500. If Init read the current position as the
  // designed one, the entrance would end there and not at 100.
  h->Init();
  h->Init();
  h->Call_Anim();
  Seconds(2);
  Check(*h, {.pos = kPlace}, "entered after two more Inits");
  h->Reverse_Anim();
  Seconds(2);
  // The same hazard after a full exit, which has also left the element at -1500.
  h->Init();
  h->Call_Anim();
  Seconds(2);
  Check(*h, {.pos = kPlace}, "entered after an Init off screen");
}

TEST_F(TweenHandlerTest, AnElementWithoutImageOrTextPlaysItsMotionAlone) {
  TweenHandler* h = nullptr;
  Build([&] {
    engine::GameObject* go = UiObject(canvas(), "Bare", kPlace);
    h = go->AddComponent<TweenHandler>();
    h->m_EffectType = Effect::GlitchGlow;
    // Both flags ask for work on an image this element does not have, so the entrance and exit
    // must pass over those steps and still play the motion.
    h->mb_WithAlphaFade = true;
    h->mb_isBG = true;
    return go;
  });
  h->Call_Anim();
  Seconds(2);
  Check(*h, {.scale = Vec3{1, 1, 1}, .z = 0.0f}, "entered");
  h->Reverse_Anim();
  // No expectation follows; the exit just has to run through its frames without an image to act
  // on.
  Seconds(1);
}
