#pragma once
// A signed length of time in 100-nanosecond ticks: the difference of two
// DateTime values. Components (Days, Hours, ...) truncate toward zero, so a
// span of -90 s has Minutes() == -1 and Seconds() == -30.
#include <cstdint>

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // Rounds to the nearest tick.
  static constexpr TimeSpan FromSeconds(double seconds) {
    const double t = seconds * static_cast<double>(kTicksPerSecond);
    return TimeSpan(static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5));
  }

  constexpr int64_t Ticks() const { return ticks_; }

  // Whole parts: days, then hours 0-23, minutes 0-59, seconds 0-59 (negated
  // for a negative span).
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }

  // The whole span in one unit, with fraction.
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};
