/*
 * Turns a tween's progress into an eased fraction, and plain integers into ease and loop types.
 * Ease settles both ends itself and passes only progress strictly between 0 and 1 to Curve, which
 * picks the formula by type. Apart from Bounce, written from its out side, the families are
 * defined by their in curve, so changing that changes the out and in-out forms too. Nothing here
 * keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace engine {

namespace {

// ---- the "in" curves; "out" and "in-out" are built from them ---------------

float PowerIn(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float SineIn(float t) { return 1 - std::cos(t * kPi * 0.5f); }
// 2^(10 t) rescaled so that it starts at exactly 0.
float ExpoIn(float t) { return (std::exp2(10 * t) - 1) / 1023.0f; }
// The clamp keeps sqrt from yielding NaN if t ever lands above 1.
float CircIn(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }

// Back: pulls back about 10 % before it goes.
constexpr float kBackPull = 1.70158f;
// Below zero until t is about 0.63, lowest near t = 0.42, so results can leave 0..1.
float BackIn(float t) { return t * t * ((kBackPull + 1) * t - kBackPull); }

// Elastic: a swing that grows to the end, period 0.3 of the tween.
float ElasticIn(float t) {
  constexpr float kPeriod = 0.3f;
  // The quarter-period shift makes the sine -1 at t = 1, so the curve ends on 1. Near t = 0 it is
  // about -0.0005, not 0; Ease pins the start.
  return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - kPeriod / 4) * (2 * kPi) / kPeriod);
}

// Bounce is defined on its "out" side: four falling hops that land on 1.
float BounceOut(float t) {
  // This is kSpan squared, so the first fall reaches exactly 1 at t = 1 / kSpan.
  constexpr float kHop = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1 / kSpan) return kHop * t * t;
  if (t < 2 / kSpan) {
    // Recentres t on the middle of the hop, its lowest point: t = 0.5 becomes about -0.045 and
    // gives 0.7656.
    t -= 1.5f / kSpan;
    return kHop * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kHop * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kHop * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }

// Runs the curve backwards and upside down: with a square, t = 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
template <class F>
float Out(F in, float t) { return 1 - in(1 - t); }
// Each half is the curve at half size; they meet at 0.5 because in(1) is 1.
template <class F>
float InOut(F in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// Overshoots 1 between t = 0.2 and 0.6, where the cosine is negative; the (1 - t) factor brings it
// to rest on 1.
float Spring(float t) { return 1 - (1 - t) * std::exp(-4 * t) * std::cos(2.5f * kPi * t); }

constexpr float kPunchGain = 1.2224f;  // peak of (1-t)^2 sin(5 pi t) is 0.818
float Punch(float t) { return kPunchGain * (1 - t) * (1 - t) * std::sin(5 * kPi * t); }

float Curve(EaseType type, float t) {
  // Fixes the exponent, giving Out and InOut the one-argument function they call.
  auto p = [](int n) { return [n](float x) { return PowerIn(x, n); }; };
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InQuad: return PowerIn(t, 2);
    case EaseType::OutQuad: return Out(p(2), t);
    case EaseType::InOutQuad: return InOut(p(2), t);
    case EaseType::InCubic: return PowerIn(t, 3);
    case EaseType::OutCubic: return Out(p(3), t);
    case EaseType::InOutCubic: return InOut(p(3), t);
    case EaseType::InQuart: return PowerIn(t, 4);
    case EaseType::OutQuart: return Out(p(4), t);
    case EaseType::InOutQuart: return InOut(p(4), t);
    case EaseType::InQuint: return PowerIn(t, 5);
    case EaseType::OutQuint: return Out(p(5), t);
    case EaseType::InOutQuint: return InOut(p(5), t);
    case EaseType::InSine: return SineIn(t);
    case EaseType::OutSine: return Out(SineIn, t);
    case EaseType::InOutSine: return InOut(SineIn, t);
    case EaseType::InExpo: return ExpoIn(t);
    case EaseType::OutExpo: return Out(ExpoIn, t);
    case EaseType::InOutExpo: return InOut(ExpoIn, t);
    case EaseType::InCirc: return CircIn(t);
    case EaseType::OutCirc: return Out(CircIn, t);
    case EaseType::InOutCirc: return InOut(CircIn, t);
    case EaseType::Spring: return Spring(t);
    case EaseType::InBounce: return BounceIn(t);
    case EaseType::OutBounce: return BounceOut(t);
    case EaseType::InOutBounce: return InOut(BounceIn, t);
    case EaseType::InBack: return BackIn(t);
    case EaseType::OutBack: return Out(BackIn, t);
    case EaseType::InOutBack: return InOut(BackIn, t);
    case EaseType::InElastic: return ElasticIn(t);
    case EaseType::OutElastic: return Out(ElasticIn, t);
    case EaseType::InOutElastic: return InOut(ElasticIn, t);
    case EaseType::Punch: return Punch(t);
  }
  // Reached only by a value outside the listed types, which then eases linearly.
  return t;
}

// Indexed by the enum's integer value, so the order must follow EaseType.
constexpr std::string_view kNames[kEaseTypeCount] = {
    "Linear",    "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "Spring",    "InBounce",   "OutBounce",    "InOutBounce", "InBack",   "OutBack",
    "InOutBack", "InElastic", "OutElastic", "InOutElastic", "Punch"};

}  // namespace

float Ease(EaseType type, float t) {
  // The ends are pinned so that a finished tween lands exactly on its value.
  const float end = type == EaseType::Punch ? 0.0f : 1.0f;
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return end;
  return Curve(type, t);
}

EaseType EaseTypeFromInt(int value, EaseType fallback) {
  if (value >= 0 && value < kEaseTypeCount) return static_cast<EaseType>(value);
  Log::Warn("unknown ease type ", value, ", using ", EaseTypeName(fallback));
  return fallback;
}

// The upper bound is a literal, so a new loop type needs it raised.
LoopType LoopTypeFromInt(int value, LoopType fallback) {
  if (value >= 0 && value <= 2) return static_cast<LoopType>(value);
  Log::Warn("unknown loop type ", value, ", using ", static_cast<int>(fallback));
  return fallback;
}

// The range check keeps a badly cast type from reading outside the table.
std::string_view EaseTypeName(EaseType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kEaseTypeCount ? kNames[i] : std::string_view("?");
}

}  // namespace engine
