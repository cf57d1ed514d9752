/*
 * Samples each easing curve and compares it with fixed ends, loose bounds and points worked out by
 * hand. The first test walks the whole enum up to kEaseTypeCount, while the next two pick single
 * types for their exact shape and their overshoot. The last one pins the integers that stand for
 * ease and loop types, so renumbering a listed type fails here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace engine;

TEST(Ease, EveryTypeIsPinnedAtItsEndsAndFiniteBetween) {
  for (int i = 0; i < kEaseTypeCount; ++i) {
    const EaseType type = static_cast<EaseType>(i);
    // Punch swings out and comes back, so it ends on 0 where every other type ends on 1.
    const float end = type == EaseType::Punch ? 0.0f : 1.0f;
    EXPECT_EQ(Ease(type, 0.0f), 0.0f) << EaseTypeName(type);
    EXPECT_EQ(Ease(type, 1.0f), end) << EaseTypeName(type);
    float previous = 0;
    for (int k = 0; k <= 1000; ++k) {
      const float v = Ease(type, k / 1000.0f);
      ASSERT_TRUE(std::isfinite(v)) << EaseTypeName(type) << " at " << k / 1000.0f;
      // The bounds are wider than 0..1 because the back, elastic and spring curves overshoot on
      // purpose.
      EXPECT_GT(v, -1.0f) << EaseTypeName(type);
      EXPECT_LT(v, 2.0f) << EaseTypeName(type);
      // No jumps: a curve moves less than 0.1 in a thousandth of the tween.
      if (k > 0) {
        EXPECT_LT(std::abs(v - previous), 0.1f) << EaseTypeName(type) << " at " << k / 1000.0f;
      }
      previous = v;
    }
    EXPECT_EQ(Ease(type, -0.5f), 0.0f) << "clamped below";
    EXPECT_EQ(Ease(type, 1.5f), end) << "clamped above";
    // NaN fails every ordered comparison, so clamping by comparisons alone could let it through;
    // the result has to be 0.
    EXPECT_EQ(Ease(type, std::nanf("")), 0.0f);
  }
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    EaseType type;
    float t;
    float expected;
  };
  // The values follow from the formulas: InOutQuart at 0.75 is 1 - 0.5^4 / 2 = 0.96875, InExpo at
  // 0.5 is (2^5 - 1) / (2^10 - 1) = 31/1023, and OutCirc at 0.4 is sqrt(1 - 0.6^2) = 0.8.
  const Case cases[] = {
      {EaseType::Linear, 0.3f, 0.3f},       {EaseType::InQuad, 0.5f, 0.25f},
      {EaseType::OutQuad, 0.5f, 0.75f},     {EaseType::InOutQuad, 0.25f, 0.125f},
      {EaseType::InCubic, 0.5f, 0.125f},    {EaseType::OutCubic, 0.5f, 0.875f},
      {EaseType::InQuart, 0.5f, 0.0625f},   {EaseType::InOutQuart, 0.75f, 0.96875f},
      {EaseType::InQuint, 0.5f, 0.03125f},  {EaseType::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {EaseType::OutSine, 0.5f, std::sqrt(0.5f)}, {EaseType::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
      {EaseType::InExpo, 0.5f, 31.0f / 1023}, {EaseType::InCirc, 0.6f, 0.2f},
      {EaseType::OutCirc, 0.4f, 0.8f},      {EaseType::OutBounce, 1 / 2.75f, 1.0f},
      {EaseType::InBounce, 1 - 1 / 2.75f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Ease(c.type, c.t), c.expected, 1e-4f) << EaseTypeName(c.type) << " at " << c.t;
  }
  // Every in-out curve of a symmetric family passes the middle at one half.
  for (EaseType t : {EaseType::InOutQuad, EaseType::InOutCubic, EaseType::InOutQuart, EaseType::InOutQuint,
                     EaseType::InOutSine, EaseType::InOutExpo, EaseType::InOutCirc, EaseType::InOutBounce,
                     EaseType::InOutBack, EaseType::InOutElastic}) {
    EXPECT_NEAR(Ease(t, 0.5f), 0.5f, 1e-4f) << EaseTypeName(t);
  }
}

TEST(Ease, OvershootingCurvesLeaveTheUnitRange) {
  auto extremes = [](EaseType type) {
    // Both start at 0, so a low below 0 or a high above 1 can only come from a sample.
    float lo = 0, hi = 0;
    for (int k = 0; k <= 1000; ++k) {
      const float v = Ease(type, k / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair(lo, hi);
  };
  EXPECT_LT(extremes(EaseType::InBack).first, -0.05f);
  EXPECT_GT(extremes(EaseType::OutBack).second, 1.05f);
  EXPECT_GT(extremes(EaseType::Spring).second, 1.1f);
  EXPECT_GT(extremes(EaseType::OutElastic).second, 1.1f);
  EXPECT_NEAR(extremes(EaseType::Punch).second, 1.0f, 0.01f);
  // The bounce touches 1 but no sample passes it, hence the exact comparison.
  EXPECT_EQ(extremes(EaseType::OutBounce).second, 1.0f);
}

TEST(Ease, SceneIntsMapToFixedTypes) {
  struct Case {
    int value;
    EaseType type;
  };
  // -1 and 33 sit just outside the valid 0..32 and give Linear when the caller names no fallback.
  const Case cases[] = {{0, EaseType::Linear},      {3, EaseType::InOutQuad},  {9, EaseType::InOutQuart},
                        {20, EaseType::OutCirc},    {22, EaseType::Spring},    {24, EaseType::OutBounce},
                        {26, EaseType::InBack},     {27, EaseType::OutBack},   {32, EaseType::Punch},
                        {-1, EaseType::Linear},     {33, EaseType::Linear}};
  for (const Case& c : cases) EXPECT_EQ(EaseTypeFromInt(c.value), c.type) << c.value;
  EXPECT_EQ(EaseTypeFromInt(99, EaseType::Spring), EaseType::Spring);
  EXPECT_EQ(LoopTypeFromInt(0), LoopType::None);
  EXPECT_EQ(LoopTypeFromInt(1), LoopType::Loop);
  EXPECT_EQ(LoopTypeFromInt(2), LoopType::PingPong);
  EXPECT_EQ(LoopTypeFromInt(7), LoopType::None);
  EXPECT_EQ(EaseTypeName(EaseType::InOutQuart), "InOutQuart");
}
