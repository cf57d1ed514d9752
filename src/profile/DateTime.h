#pragma once
// A calendar date-time as the game stores it: a count of 100-nanosecond ticks
// since 0001-01-01 00:00:00 (proleptic Gregorian calendar) plus a kind that
// says whether the ticks are a UTC reading, a local reading of the device's
// time zone, or unspecified.
//
// Saved timestamps are kept in the settings as the decimal text of the packed
// 64-bit form (ToBinary):
//   bits 0-61   ticks
//   bits 62-63  kind: 0 unspecified, 1 UTC, 2 local
// A local time is packed as the ticks of its UTC instant with bit 63 set, so
// the number is negative (19 digits for present-day dates) and it unpacks to
// the same instant read in whatever zone the device is in when it is read.
//
// Zone conversions use the device's time zone (TZ / system zone) through the
// C library, with the zone's offset at the instant converted (so a summer
// time reads with the summer offset). Arithmetic and comparison use the ticks
// alone and ignore the kind. Results outside 0001-01-01 ... 9999-12-31 are
// clamped to that range rather than failing.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profile/TimeSpan.h"

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;
  // 1970-01-01 00:00:00
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

  // 0001-01-01 00:00:00, unspecified.
  constexpr DateTime() = default;
  // Ticks outside 0 ... kMaxTicks are clamped into it.
  constexpr DateTime(int64_t ticks, DateTimeKind kind)
      : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), kind_(kind) {}

  // A civil date and time. An impossible date (month 13, 30 February, year 0)
  // is a caller fault: it asserts and gives 0001-01-01 of that kind.
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                            DateTimeKind kind);

  // The device clock (engine::WallClock: pinned in recorded and replayed
  // runs), as UTC or as local time of the device's zone.
  static DateTime UtcNow();
  static DateTime Now();

  // The instant of a system clock reading, as UTC.
  static DateTime FromSystemClock(std::chrono::system_clock::time_point instant);
  // The instant this value names (a local or unspecified value is read as
  // local time of the device's zone).
  std::chrono::system_clock::time_point ToSystemClock() const;
  static DateTime FromUnixSeconds(int64_t seconds);  // UTC
  int64_t ToUnixSeconds() const;                      // floor, of the instant

  // Unspecified values are taken as UTC by ToLocalTime and as local by
  // ToUniversalTime; a value already of the target kind is returned as is.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  // Calendar fields of the ticks as they stand (no zone conversion).
  int Year() const;
  int Month() const;  // 1-12
  int Day() const;    // 1-31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(int64_t milliseconds) const;
  // Rounded to the nearest tick; a non-finite amount leaves the value as is.
  DateTime AddSeconds(double seconds) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  // Later minus earlier is positive. Kinds are not reconciled.
  TimeSpan operator-(const DateTime& earlier) const { return TimeSpan(ticks_ - earlier.ticks_); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // The packed 64-bit form described at the top of this file.
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t packed);
  // Decimal text of ToBinary, as stored in the settings.
  std::string ToBinaryText() const;
  // The inverse of ToBinaryText; empty when the text is not exactly a decimal
  // signed 64-bit integer (optional leading '-', digits only).
  static std::optional<DateTime> ParseBinaryText(std::string_view text);

  // "YYYY-MM-DDTHH:MM:SS", then "Z" for UTC or the zone offset "+HH:MM" /
  // "-HH:MM" for local; nothing more for unspecified.
  std::string ToIso8601() const;

  // Offset of the device's zone from UTC at a UTC instant given in ticks.
  static TimeSpan LocalOffsetAtUtc(int64_t utcTicks);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
