#pragma once
// Easing curves and loop types of the tweening facility. Scene data stores
// both as ints, so the values below are fixed: never renumber, only append.
//
//   EaseType                     int      EaseType                     int
//   Linear                        0       InExpo / OutExpo / InOutExpo  16 17 18
//   InQuad / OutQuad / InOutQuad  1 2 3   InCirc / OutCirc / InOutCirc  19 20 21
//   InCubic / ... / InOutCubic    4 5 6   Spring                        22
//   InQuart / ... / InOutQuart    7 8 9   InBounce / ... / InOutBounce  23 24 25
//   InQuint / ... / InOutQuint   10 11 12 InBack / OutBack / InOutBack  26 27 28
//   InSine / OutSine / InOutSine 13 14 15 InElastic / ... / InOutElastic 29 30 31
//                                         Punch                         32
//
//   LoopType: None 0, Loop 1, PingPong 2.
#include <string_view>

namespace engine {

enum class EaseType : int {
  Linear = 0,
  InQuad = 1, OutQuad = 2, InOutQuad = 3,
  InCubic = 4, OutCubic = 5, InOutCubic = 6,
  InQuart = 7, OutQuart = 8, InOutQuart = 9,
  InQuint = 10, OutQuint = 11, InOutQuint = 12,
  InSine = 13, OutSine = 14, InOutSine = 15,
  InExpo = 16, OutExpo = 17, InOutExpo = 18,
  InCirc = 19, OutCirc = 20, InOutCirc = 21,
  // Overshoots by about 15 % and settles with a damped swing.
  Spring = 22,
  InBounce = 23, OutBounce = 24, InOutBounce = 25,
  InBack = 26, OutBack = 27, InOutBack = 28,
  InElastic = 29, OutElastic = 30, InOutElastic = 31,
  // A kick toward the end value (peak 1 near t = 0.09) that swings back and
  // dies out: 0 at both ends, so a punch tween finishes where it started.
  Punch = 32,
};
inline constexpr int kEaseTypeCount = 33;

enum class LoopType : int {
  None = 0,      // one pass, then the completion callback
  Loop = 1,      // restarts from the start value after every pass; never completes
  PingPong = 2,  // runs forth and back, one pass each way; never completes
};

// The eased fraction for t in [0, 1] (t is clamped). Every curve gives exactly
// 0 at t = 0 and exactly 1 at t = 1, except Punch, which gives 0 at both ends.
// Back, Elastic and Spring leave 0..1 between the ends.
float Ease(EaseType type, float t);

// Scene data: an int outside the table reads as `fallback`, with a warning.
EaseType EaseTypeFromInt(int value, EaseType fallback = EaseType::Linear);
LoopType LoopTypeFromInt(int value, LoopType fallback = LoopType::None);
// "OutBack", "InOutQuart", ... for logs and inspection.
std::string_view EaseTypeName(EaseType type);

}  // namespace engine
