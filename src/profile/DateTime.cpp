/*
 * Implements a calendar time as a count of 100 ns ticks from 1 January of year 1, with a kind that
 * says UTC, local or unspecified. Clock readings and Unix seconds become UTC ticks, and local
 * readings are derived from them with the device's zone offset at that instant. The arithmetic
 * returns new values and stops at the ends of the supported range. The packed form stores a local
 * time as UTC ticks, so unpacking it depends on the zone in force then.
 */
#include "profile/DateTime.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/WallClock.h"

namespace {

using Ticks100ns = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
// Packed form: kind in the top two bits, ticks below.
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kUtcMask = 0x4000'0000'0000'0000ULL;
// Keeps the low 62 bits, which drops both kind bits and leaves a count that fits a positive
// int64_t.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// One past the largest tick count the packed form holds.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

// Rounds down where C++ division rounds toward zero, which matters for instants before 1970: -15 /
// 10 gives -1 with remainder -5, the signs differ, and the result becomes -2.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t ClampTicks(int64_t t) { return t < 0 ? 0 : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t); }

std::chrono::year_month_day CivilDate(int64_t ticks) {
  using namespace std::chrono;
  const sys_days first = sys_days(year{1} / January / 1);
  // The division drops the time of day; ticks must not be negative, or it would round to the wrong
  // day.
  return year_month_day(first + days(ticks / kTicksPerDay));
}

// Offset of the device's zone for a local reading: look the zone up at the
// instant the local ticks would name if they were UTC, then once more at the
// instant that first guess gives, which settles all but the hour skipped or
// repeated at a summer-time change.
int64_t OffsetTicksForLocal(int64_t localTicks) {
  // In a zone two hours ahead, local 12:00 is first looked up as 12:00 UTC, giving +2 h, and then
  // at 10:00 UTC, the real instant.
  const int64_t first = DateTime::LocalOffsetAtUtc(localTicks).Ticks();
  return DateTime::LocalOffsetAtUtc(localTicks - first).Ticks();
}

}  // namespace

DateTime DateTime::FromCivil(int yearValue, int monthValue, int dayValue, int hour, int minute,
                             int second, DateTimeKind kind) {
  using namespace std::chrono;
  const year_month_day ymd{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                           day{static_cast<unsigned>(dayValue)}};
  const bool valid = yearValue >= 1 && yearValue <= 9999 && monthValue >= 1 && dayValue >= 1 &&
                     ymd.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                     second >= 0 && second < 60;
  // Stops a debug build; where asserts are compiled out, the next line returns tick 0 instead.
  assert(valid && "DateTime::FromCivil: pass a real calendar date and a time of day");
  if (!valid) return DateTime(0, kind);
  const int64_t dayCount = (sys_days(ymd) - sys_days(year{1} / January / 1)).count();
  // Folds days, hours and minutes into seconds: day count 1 at 02:03:04 gives ((24 + 2) * 60 + 3)
  // * 60 + 4 = 93784.
  const int64_t seconds = ((dayCount * 24 + hour) * 60 + minute) * 60 + second;
  return DateTime(seconds * kTicksPerSecond, kind);
}

DateTime DateTime::UtcNow() { return FromSystemClock(engine::WallClock::Now()); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point instant) {
  const auto sinceEpoch = std::chrono::floor<Ticks100ns>(instant.time_since_epoch());
  return DateTime(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

std::chrono::system_clock::time_point DateTime::ToSystemClock() const {
  using Clock = std::chrono::system_clock;
  // The system clock spans only a few centuries around 1970; clamp to it.
  const int64_t lo = std::chrono::floor<Ticks100ns>(Clock::time_point::min().time_since_epoch()).count() + 1;
  const int64_t hi = std::chrono::floor<Ticks100ns>(Clock::time_point::max().time_since_epoch()).count();
  int64_t sinceEpoch = ToUniversalTime().Ticks() - kUnixEpochTicks;
  sinceEpoch = sinceEpoch < lo ? lo : (sinceEpoch > hi ? hi : sinceEpoch);
  // The clamp has to come before this cast: on a nanosecond clock it multiplies by 100, which
  // would overflow for far dates.
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks100ns(sinceEpoch)));
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  const int64_t limit = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
  const int64_t low = -kUnixEpochTicks / kTicksPerSecond;
  // Limited before the multiplication below, so a huge input cannot overflow and ends at the edge
  // of the range.
  seconds = seconds < low ? low : (seconds > limit ? limit : seconds);
  return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
  // Rounding down puts half a second before 1970 at -1, not 0.
  return FloorDiv(ToUniversalTime().Ticks() - kUnixEpochTicks, kTicksPerSecond);
}

TimeSpan DateTime::LocalOffsetAtUtc(int64_t utcTicks) {
  const std::time_t instant = static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  // If the zone lookup fails, the offset is zero and local time equals UTC.
  if (localtime_r(&instant, &local) == nullptr) return TimeSpan();
  // Reads the local clock fields back as if they were UTC; the difference from the instant is the
  // offset, summer time included. Two hours ahead, instant 0 reads 02:00 and gives 7200 s.
  const std::time_t localAsUtc = timegm(&local);
  return TimeSpan((static_cast<int64_t>(localAsUtc) - static_cast<int64_t>(instant)) * kTicksPerSecond);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // An Unspecified value is taken as UTC here, whereas ToUniversalTime takes it as local.
  return DateTime(ticks_ + LocalOffsetAtUtc(ticks_).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ticks_ - OffsetTicksForLocal(ticks_), DateTimeKind::Utc);
}

int DateTime::Year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerHour) % 24); }
int DateTime::Minute() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerMinute) % 60); }
int DateTime::Second() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
int DateTime::Millisecond() const {
  return static_cast<int>((ticks_ / TimeSpan::kTicksPerMillisecond) % 1000);
}

DateTime DateTime::AddTicks(int64_t delta) const {
  // ticks_ lies in 0 ... kMaxTicks, so these comparisons cannot overflow.
  if (delta > kMaxTicks - ticks_) return DateTime(kMaxTicks, kind_);
  if (delta < -ticks_) return DateTime(0, kind_);
  return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
  const int64_t limit = kMaxTicks / TimeSpan::kTicksPerMillisecond + 1;
  // The limit is just over the whole range, enough to reach either end from any start while
  // keeping the product below within 64 bits.
  milliseconds = milliseconds < -limit ? -limit : (milliseconds > limit ? limit : milliseconds);
  return AddTicks(milliseconds * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN and the infinities have no tick count, so the time is returned unchanged.
  if (!std::isfinite(seconds)) return *this;
  const double limit = static_cast<double>(kMaxTicks) / kTicksPerSecond + 1.0;
  seconds = seconds < -limit ? -limit : (seconds > limit ? limit : seconds);
  return AddTicks(static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

int64_t DateTime::ToBinary() const {
  if (kind_ == DateTimeKind::Local) {
    // Stored as UTC, so the same instant comes back even if the device has changed zone.
    int64_t stored = ticks_ - OffsetTicksForLocal(ticks_);
    // A local time in the first hours of year 1 east of Greenwich has no UTC
    // tick count; the packed form wraps it below the ceiling.
    if (stored < 0) stored += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
  }
  // An Unspecified time sets neither bit, so its packed value equals its ticks.
  const uint64_t kindBits = kind_ == DateTimeKind::Utc ? kUtcMask : 0;
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kindBits);
}

DateTime DateTime::FromBinary(int64_t packed) {
  const uint64_t bits = static_cast<uint64_t>(packed);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if ((bits & kLocalMask) == 0) {
    const DateTimeKind kind = (bits & kUtcMask) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    return DateTime(ClampTicks(ticks), kind);
  }
  if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;  // undo the wrap above
  // The clamp serves the lookup alone; ticks itself may still be negative. A stored -1 h in a zone
  // two hours ahead gives 01:00 on the first day.
  ticks += LocalOffsetAtUtc(ClampTicks(ticks)).Ticks();
  // Still negative when the zone is now further west than at saving; adding a day keeps the time
  // of day, so -1 h becomes 23:00.
  if (ticks < 0) ticks += kTicksPerDay;
  return DateTime(ClampTicks(ticks), DateTimeKind::Local);
}

std::string DateTime::ToBinaryText() const { return std::to_string(ToBinary()); }

std::optional<DateTime> DateTime::ParseBinaryText(std::string_view text) {
  int64_t packed = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, packed);
  // The whole text must be one number: "12x" stops before the end and is refused, as are empty
  // text and values beyond 64 bits.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return FromBinary(packed);
}

std::string DateTime::ToIso8601() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                Minute(), Second());
  std::string text = buf;
  // UTC ends in "Z", local time in its offset, and an Unspecified time has no suffix; fractions of
  // a second are dropped.
  if (kind_ == DateTimeKind::Utc) return text + "Z";
  if (kind_ == DateTimeKind::Local) {
    const int64_t offsetMinutes = OffsetTicksForLocal(ticks_) / TimeSpan::kTicksPerMinute;
    // The sign is printed separately, because dividing a negative offset would put a minus into
    // both parts: -330 minutes becomes "-05:30".
    const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                  static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    text += buf;
  }
  return text;
}
