/*
 * Covers the timer's text formats and its counting. Formatting is static and needs no engine; the
 * counting tests build a one-object scene, set the timer's fields in the builder and then step
 * frames of 0.05 s. Reaching zero switches a countdown off, and a count up has to start above zero
 * to run at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "race/TimerHandler.h"

using Format = TimerHandler::e_TimeFormat;

TEST(TimerHandler, WritesEveryFormat) {
  struct Case {
    float seconds;
    Format format;
    const char* text;
  };
  // Seconds are rounded up before they are split: 75.3 becomes 76, hence "01:16", and 59.5 becomes
  // 60, which is "00" without a minutes field. In these rows the last field is the milliseconds
  // modulo 100, unpadded: 0.204 s gives 4 and 0.25 s gives 50.
  const Case cases[] = {
      {75.3f, Format::MM_SS, "01:16"},   {9.204f, Format::Auto, "10:4s"},
      {59.5f, Format::SS, "00"},         {59.5f, Format::MM_SS, "01:00"},
      {0.25f, Format::SS_MS, "01:50s"},  {125.0f, Format::MM_SS_MS, "02:05:0s"},
      {125.0f, Format::Auto, "02:05:0s"}, {30.0f, Format::Auto, "30:0s"},
      {0.0f, Format::MM_SS, "00:00"},    {-0.02f, Format::SS_MS, "00:0s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimerHandler::FormatTime(c.seconds, c.format), c.text)
        << c.seconds << " s, format " << static_cast<int>(c.format);
  }
}

namespace {

struct TimerFixture : ::testing::Test {
  engine::Engine engine;
  TimerHandler* timer = nullptr;

  void Open(TimerHandler::e_TimeType type, float start) {
    engine.scenes().Register("Timer", [this, type, start](engine::Scene& s) {
      timer = s.CreateObject("Timer")->AddComponent<TimerHandler>();
      timer->m_TimeType = type;
      timer->TimeInSec = start;
      timer->TimerCanRun = true;
    });
    engine.scenes().LoadImmediately("Timer");
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame count, so a quotient just under 10 still gives 10
    // frames.
    for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) engine.Frame(0.05f);
  }
};

}  // namespace

TEST_F(TimerFixture, CountDownStopsAtZero) {
  Open(TimerHandler::e_TimeType::Decrement, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(timer->TimeInSec, 0.5f, 1e-4f);
  EXPECT_TRUE(timer->TimerCanRun);
  Seconds(1.0f);
  EXPECT_FALSE(timer->TimerCanRun);
  // Compared exactly: the countdown runs half a second past its end and must be left at zero, not
  // at a negative remainder.
  EXPECT_EQ(timer->TimeInSec, 0.0f);
}

TEST_F(TimerFixture, CountUpFromZeroNeverStarts) {
  Open(TimerHandler::e_TimeType::Increment, 0.0f);
  Seconds(0.5f);
  EXPECT_FALSE(timer->TimerCanRun);
  EXPECT_EQ(timer->TimeInSec, 0.0f);
}

TEST_F(TimerFixture, CountUpFromAboveZeroKeepsCounting) {
  Open(TimerHandler::e_TimeType::Increment, 0.01f);
  Seconds(2.0f);
  EXPECT_TRUE(timer->TimerCanRun);
  EXPECT_NEAR(timer->TimeInSec, 2.01f, 1e-3f);
  // The displayed seconds round up too, so 2.01 reads as 3.
  EXPECT_EQ(timer->Sec, 3);
}
