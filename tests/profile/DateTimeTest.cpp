// The date-time value behind saved timestamps: the packed 64-bit form, zone
// conversions with the device's zone, arithmetic and text.
#include "profile/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "profile/ZoneGuard.h"

namespace {

using Kind = DateTimeKind;

// Central European zone written as a POSIX rule, so the tests need no zone
// database: UTC+1 in winter, UTC+2 from the last Sunday of March to the last
// Sunday of October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// POSIX writes the offset as what must be added to local time to reach UTC, so a positive 5 means
// west of Greenwich: UTC-5 in winter. Summer time, UTC-4, runs from the second Sunday of March to
// the first Sunday of November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s, Kind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s, Kind::Local);
}

TEST(DateTime, CivilDatesGiveTheBaseLibraryTicks) {
  struct Case {
    DateTime value;
    int64_t ticks;
  };
  // Ticks are 100 ns steps counted from 0001-01-01. The leap-day row is 59 days and 45,015 seconds
  // past the 2024-01-01 row: 5,142,615 seconds, or 51,426,150,000,000 ticks more. The last row
  // starts the final second of year 9999, which holds 10,000,000 ticks, so it lies 9,999,999 below
  // the last one.
  const Case cases[] = {
      {Utc(1, 1, 1), 0},
      {Utc(1970, 1, 1), 621'355'968'000'000'000LL},
      {Utc(1900, 1, 1), 599'266'080'000'000'000LL},
      {Utc(2024, 1, 1), 638'396'640'000'000'000LL},
      {Utc(2024, 2, 29, 12, 30, 15), 638'448'066'150'000'000LL},
      {Utc(9999, 12, 31, 23, 59, 59), DateTime::kMaxTicks - 9'999'999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.Ticks(), c.ticks) << c.value.ToIso8601();
  }
  const DateTime leap = Utc(2024, 2, 29, 12, 30, 15);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 12);
  EXPECT_EQ(leap.Minute(), 30);
  EXPECT_EQ(leap.Second(), 15);
}

TEST(DateTime, AnImpossibleCivilDateIsRefused) {
  // A caller fault: it asserts in debug builds and reads as 0001-01-01 in release.
  EXPECT_DEBUG_DEATH(
      { EXPECT_EQ(DateTime::FromCivil(2023, 2, 29, 0, 0, 0, Kind::Utc).Ticks(), 0); },
      "real calendar date");
  // Hour 24 is refused, not carried over into the next day.
  EXPECT_DEBUG_DEATH(
      { EXPECT_EQ(DateTime::FromCivil(2024, 1, 1, 24, 0, 0, Kind::Local).Ticks(), 0); },
      "real calendar date");
}

TEST(DateTime, LocalTimeIsPackedAsItsUtcInstantWithBit63) {
  ZoneGuard zone(kCentralEurope);
  // 2024-01-01 01:00 in Central Europe is 00:00 UTC: its ticks, with bit 63
  // set, read as a signed number.
  const DateTime local = Local(2024, 1, 1, 1, 0, 0);
  // The OR is done on unsigned numbers because bit 63 does not fit a positive int64_t. The cast
  // then reads that bit as -2^63, which is why the text is the tick count minus
  // 9223372036854775808.
  EXPECT_EQ(local.ToBinary(), static_cast<int64_t>(638'396'640'000'000'000ULL | (1ULL << 63)));
  EXPECT_EQ(local.ToBinaryText(), "-8584975396854775808");
}

TEST(DateTime, PackedKindBits) {
  const int64_t ticks = Utc(2024, 1, 1).Ticks();
  // Bit 62 marks UTC, bit 63 marks local time, and neither bit means the kind is unspecified. The
  // calendar's last tick is below 2^62, so the flags do not collide with the ticks.
  EXPECT_EQ(Utc(2024, 1, 1).ToBinary(), ticks | (int64_t{1} << 62));
  EXPECT_EQ(DateTime(ticks, Kind::Unspecified).ToBinary(), ticks);
  EXPECT_EQ(DateTime::FromBinary(ticks | (int64_t{1} << 62)).Kind(), Kind::Utc);
  EXPECT_EQ(DateTime::FromBinary(ticks).Kind(), Kind::Unspecified);
  EXPECT_EQ(DateTime::FromBinary(ticks).Ticks(), ticks);
}

TEST(DateTime, LocalTextsOfThe2020sAreNegativeNineteenDigitNumbers) {
  ZoneGuard zone(kNewYork);
  for (const DateTime& d : {Local(2020, 1, 1), Local(2024, 7, 15, 18, 5, 0), Local(2029, 12, 31, 23, 59, 59)}) {
    const std::string text = d.ToBinaryText();
    ASSERT_EQ(text.front(), '-') << text;
    EXPECT_EQ(text.size(), 20u) << text;  // sign + 19 digits
    // Bit 63 contributes about -9.2234e18 and the ticks of this decade add 0.6371e18 to 0.6403e18.
    // The sum therefore runs from about -8.5862e18 to -8.5831e18, just inside the two bounds. A
    // double is precise enough for such a range check.
    const double value = std::stod(text);
    EXPECT_GT(value, -8.5863e18) << text;
    EXPECT_LT(value, -8.5830e18) << text;
  }
}

TEST(DateTime, PackedLocalTimesRoundTripInTheSameZone) {
  for (const char* tz : {"UTC0", kCentralEurope, kNewYork}) {
    ZoneGuard zone(tz);
    // No entry falls in an hour that a clock change skips or repeats, so each local time names one
    // instant and can be compared exactly. Noon on 2024-03-31 comes after that morning's jump to
    // summer time in Central Europe.
    for (const DateTime& d : {Local(2020, 1, 1), Local(2024, 3, 31, 12, 0, 0), Local(2024, 7, 1, 9, 41, 7),
                              Local(2025, 11, 30, 23, 59, 59), Local(1999, 12, 31, 23, 0, 0)}) {
      const DateTime packedAndBack = DateTime::FromBinary(d.ToBinary());
      EXPECT_EQ(packedAndBack.Ticks(), d.Ticks()) << tz << " " << d.ToIso8601();
      EXPECT_EQ(packedAndBack.Kind(), Kind::Local);
      const std::optional<DateTime> parsed = DateTime::ParseBinaryText(d.ToBinaryText());
      ASSERT_TRUE(parsed.has_value());
      EXPECT_EQ(parsed->Ticks(), d.Ticks());
    }
  }
}

TEST(DateTime, UnpackingReadsTheInstantInTheDevicesCurrentZone) {
  std::string text;
  {
    // The inner block ends this guard before the New York one begins, so the text is written in
    // one zone and read in another. Only the instant is stored: 01:00 in Central Europe is 00:00
    // UTC, which New York shows as 19:00 on the day before.
    ZoneGuard zone(kCentralEurope);
    text = Local(2024, 1, 1, 1, 0, 0).ToBinaryText();
  }
  ZoneGuard zone(kNewYork);
  const std::optional<DateTime> read = DateTime::ParseBinaryText(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->ToIso8601(), "2023-12-31T19:00:00-05:00");
}

TEST(DateTime, ZoneConversionUsesTheOffsetOfThatDate) {
  ZoneGuard zone(kCentralEurope);
  struct Case {
    DateTime local;
    DateTime utc;
    const char* iso;
  };
  const Case cases[] = {
      {Local(2024, 1, 15, 12, 0, 0), Utc(2024, 1, 15, 11, 0, 0), "2024-01-15T12:00:00+01:00"},
      {Local(2024, 7, 15, 12, 0, 0), Utc(2024, 7, 15, 10, 0, 0), "2024-07-15T12:00:00+02:00"},
  };
  // Each row is checked in both directions. Noon in January loses one hour on the way to UTC and
  // noon in July loses two, so using today's offset for both rows would fail one of them.
  for (const Case& c : cases) {
    EXPECT_EQ(c.local.ToUniversalTime().Ticks(), c.utc.Ticks()) << c.iso;
    EXPECT_EQ(c.local.ToUniversalTime().Kind(), Kind::Utc);
    EXPECT_EQ(c.utc.ToLocalTime().Ticks(), c.local.Ticks()) << c.iso;
    EXPECT_EQ(c.utc.ToLocalTime().Kind(), Kind::Local);
    EXPECT_EQ(c.local.ToIso8601(), c.iso);
  }
  // The suffix tells the kind: Z for UTC, a signed offset for local time, and nothing when the
  // kind is unspecified.
  EXPECT_EQ(Utc(2024, 7, 15, 10, 0, 0).ToIso8601(), "2024-07-15T10:00:00Z");
  EXPECT_EQ(DateTime::FromCivil(2024, 7, 15, 10, 0, 0, Kind::Unspecified).ToIso8601(), "2024-07-15T10:00:00");
}

TEST(DateTime, SystemClockAndUnixSecondsNameTheSameInstant) {
  ZoneGuard zone(kNewYork);
  // 123,400 microseconds is a whole number of ticks (1,234,000), so the way there and back loses
  // nothing and can be compared exactly. Millisecond() drops the remaining 0.4 ms.
  const std::chrono::system_clock::time_point instant{std::chrono::seconds(1'700'000'000) +
                                                      std::chrono::microseconds(123'400)};
  const DateTime utc = DateTime::FromSystemClock(instant);
  EXPECT_EQ(utc.Kind(), Kind::Utc);
  EXPECT_EQ(utc.ToSystemClock(), instant);
  EXPECT_EQ(utc.ToLocalTime().ToSystemClock(), instant);
  EXPECT_EQ(utc.ToUnixSeconds(), 1'700'000'000);
  EXPECT_EQ(utc.Millisecond(), 123);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), DateTime::kUnixEpochTicks);
  // One second before 1970 must come back as -1, so times before the epoch keep their sign.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToUnixSeconds(), -1);
}

TEST(DateTime, NowIsTheDeviceClockInLocalTime) {
  ZoneGuard zone(kCentralEurope);
  // The local reading is taken between two UTC readings. It is converted before comparing, because
  // in this zone local ticks run one or two hours ahead of UTC ticks.
  const DateTime before = DateTime::UtcNow();
  const DateTime now = DateTime::Now();
  const DateTime after = DateTime::UtcNow();
  EXPECT_EQ(now.Kind(), Kind::Local);
  EXPECT_LE(before, now.ToUniversalTime());
  EXPECT_LE(now.ToUniversalTime(), after);
}

TEST(DateTime, ParseBinaryTextAcceptsOnlyADecimalSigned64BitNumber) {
  // The leading space and the plus sign are listed because the usual C number parsers accept both.
  // The last two entries lie one past either end of the 64-bit range; the lowest value itself is
  // accepted below.
  const char* rejected[] = {"", "-", "abc", "12x", " 12", "12 ", "+12", "1.5",
                            "9223372036854775808", "-9223372036854775809"};
  for (const char* text : rejected) {
    EXPECT_FALSE(DateTime::ParseBinaryText(text).has_value()) << '"' << text << '"';
  }
  EXPECT_TRUE(DateTime::ParseBinaryText("-9223372036854775808").has_value());
  EXPECT_EQ(DateTime::ParseBinaryText("0")->Ticks(), 0);
}

TEST(DateTime, DifferenceIsASignedTimeSpan) {
  const DateTime start = Utc(2024, 5, 1, 10, 0, 0);
  // 7,200 + 1,740 + 59 gives 8,999 seconds, which reads back as 2 h 29 min 59 s.
  const DateTime later = start.AddSeconds(2 * 3600 + 29 * 60 + 59);
  const TimeSpan span = later - start;
  EXPECT_EQ(span.TotalSeconds(), 8999.0);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 29);
  EXPECT_EQ(span.Seconds(), 59);
  EXPECT_EQ((start - later).TotalSeconds(), -8999.0);
  // The parts of a negative span are cut toward zero and carry the sign, so this is -29 and not
  // -30.
  EXPECT_EQ((start - later).Minutes(), -29);

  // Three days and three hours. Hours() gives only what is left after whole days, while
  // TotalHours() gives the full 75.
  const TimeSpan days = Utc(2024, 5, 4, 13, 0, 0) - start;
  EXPECT_EQ(days.Days(), 3);
  EXPECT_EQ(days.Hours(), 3);
  EXPECT_DOUBLE_EQ(days.TotalHours(), 75.0);
  EXPECT_EQ(start + days, Utc(2024, 5, 4, 13, 0, 0));
  EXPECT_EQ(start.AddMilliseconds(1500).Ticks() - start.Ticks(), 15'000'000);
}

TEST(DateTime, ArithmeticStopsAtTheCalendarsEnds) {
  const DateTime last(DateTime::kMaxTicks, Kind::Utc);
  EXPECT_EQ(last.AddSeconds(10).Ticks(), DateTime::kMaxTicks);
  // A plain sum would overflow the signed 64-bit range here and below, so the limit has to be
  // applied without ever forming that sum.
  EXPECT_EQ(last.AddTicks(INT64_MAX).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(Utc(1, 1, 1).AddSeconds(-1).Ticks(), 0);
  EXPECT_EQ(Utc(1, 1, 1).AddTicks(INT64_MIN).Ticks(), 0);
  // Scaling milliseconds to ticks multiplies by 10,000, which overflows before the addition does,
  // so that step has to be bounded too.
  EXPECT_EQ(Utc(2024, 1, 1).AddMilliseconds(INT64_MAX).Ticks(), DateTime::kMaxTicks);
  // A NaN amount leaves the value unchanged, as it has no meaningful tick count.
  EXPECT_EQ(Utc(2024, 1, 1).AddSeconds(std::nan("")), Utc(2024, 1, 1));
  EXPECT_EQ(DateTime(-5, Kind::Utc).Ticks(), 0);
  // The packed form of a damaged number still unpacks inside the calendar.
  const DateTime damaged = DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFFLL);
  // Both kind bits are clear and all tick bits are set, about 4.6e18, which is beyond the calendar
  // and so reads as its last tick.
  EXPECT_EQ(damaged.Ticks(), DateTime::kMaxTicks);
}

}  // namespace
