#pragma once
// What a tween is given: timing, easing, looping, space and callbacks. The
// defaults below are what a field left alone means.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"

namespace engine {

// A callback with the name of the operation it stands for ("FillImage",
// "OnSpriteFadeComplete"), kept for logs and inspection.
template <class... Args>
struct TweenCallback {
  std::string name;                   // operation name; empty when anonymous
  std::function<void(Args...)> fn;    // empty: nothing is called
  void operator()(Args... args) const {
    if (fn) fn(args...);
  }
};

struct TweenDef {
  float duration = 1;                 // seconds of one pass; <= 0 lands on the end value at the first update
  float delay = 0;                    // seconds before the tween starts (0)
  EaseType ease = EaseType::Linear;   // easing curve (Linear)
  LoopType loop = LoopType::None;     // None: one pass then onComplete (None)
  bool ignoreTimeScale = false;       // true: runs on unscaled time, also while the game is paused (false)
  Space space = Space::Self;          // move tweens: Self = local position, World = world position; scale is always local (Self)
  TweenCallback<> onComplete;         // after the final value is applied; once, never for Loop / PingPong (none)
};

// Target values on some axes; an axis left empty is not touched.
//   Axes{.x = 0, .y = 0}   Axes::All({1, 1, 1})   Axes::Z(0)
struct Axes {
  std::optional<float> x = std::nullopt;
  std::optional<float> y = std::nullopt;
  std::optional<float> z = std::nullopt;
  static Axes All(const Vec3& v) { return {v.x, v.y, v.z}; }
  static Axes X(float v) { return {v, std::nullopt, std::nullopt}; }
  static Axes Y(float v) { return {std::nullopt, v, std::nullopt}; }
  static Axes Z(float v) { return {std::nullopt, std::nullopt, v}; }
  static Axes XY(float xv, float yv) { return {xv, yv, std::nullopt}; }
  // `base` with the named axes replaced.
  Vec3 Over(const Vec3& base) const { return {x.value_or(base.x), y.value_or(base.y), z.value_or(base.z)}; }
};

// Names one tween; empty (id 0) when a tween could not be made.
struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
