// The pinned device clock: a recorded run and its replay read the same dates.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

using namespace engine;

namespace {

using std::chrono::system_clock;

// Time and WallClock keep static state that outlives a test object, so the frame time is reset on
// both sides of a test and the pin is removed even when an expectation fails.
class PinnedClock : public ::testing::Test {
 protected:
  PinnedClock() { Time::Reset(); }
  ~PinnedClock() override {
    WallClock::Unpin();
    Time::Reset();
  }
};

TEST_F(PinnedClock, ReadsTheStartPlusThePlayedFrameTimeOnly) {
  const auto start = system_clock::time_point(std::chrono::seconds(1798219667));
  Time::BeginFrame(0.5f);  // played before the pin: not counted
  WallClock::Pin(start, 0);
  EXPECT_EQ(WallClock::Now(), start);
  // Sixty float steps of 1/60 s reach one second only within rounding, and the cast cuts to whole
  // milliseconds, so 999 must pass as well as 1000.
  for (int i = 0; i < 60; ++i) Time::BeginFrame(1.0f / 60.0f);
  const auto played = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now() - start).count();
  EXPECT_NEAR(static_cast<double>(played), 1000.0, 1.0);
  Time::SetTimeScale(0);  // a paused game: the device clock still runs
  Time::BeginFrame(2.0f);
  // The loop's 1 s plus the 2 s frame gives 3 s; with the time scale of 0 applied it would stay at
  // 1 s.
  EXPECT_NEAR(std::chrono::duration<double>(WallClock::Now() - start).count(), 3.0, 1e-3);
  Time::SetTimeScale(1);
}

TEST_F(PinnedClock, KeepsTheRecordedZoneAsAFixedOffset) {
  const auto start = system_clock::time_point(std::chrono::seconds(1798219667));
  // Covers UTC, both signs and offsets that are not whole hours: -19800 s and 49500 s.
  for (int offset : {0, 3600, -5 * 3600 - 1800, 13 * 3600 + 45 * 60}) {
    WallClock::Pin(start, offset);
    EXPECT_EQ(WallClock::LocalOffsetSeconds(start), offset) << offset;
    // Half a year later (another season): still the same offset.
    EXPECT_EQ(WallClock::LocalOffsetSeconds(start + std::chrono::hours(24 * 182)), offset) << offset;
  }
  WallClock::Unpin();
  EXPECT_FALSE(WallClock::pinned());
}

TEST(RandomStreams, FollowTheSeedAndDifferByName) {
  Random::InitState(7);
  const auto ads = Random::SeedFor("ad-network"), gift = Random::SeedFor("gift-box");
  // Two stream seeds were asked for before this draw, but only one before the draw it is compared
  // with, so equal values show that SeedFor leaves the main sequence alone.
  const int draw = Random::Range(0, 1000000);
  EXPECT_NE(ads, gift);
  Random::InitState(7);
  EXPECT_EQ(Random::SeedFor("ad-network"), ads);
  EXPECT_EQ(Random::Range(0, 1000000), draw) << "asking for a stream's seed draws nothing from the game's source";
  Random::InitState(8);
  EXPECT_NE(Random::SeedFor("ad-network"), ads);
}

}  // namespace
