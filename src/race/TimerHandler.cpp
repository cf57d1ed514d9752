/*
 * Counts time up or down once per frame and writes it as text. Update picks the direction, and
 * both directions go through Advance, which moves TimeInSec, adds to the elapsed time and rewrites
 * the text. FieldsOf splits the seconds for the stored fields and the text alike. The timer runs
 * only while TimerCanRun is set, and it clears that flag itself once the time is not above 0.
 */
#include "race/TimerHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

struct TimeFields {
  int min, sec, milliSec;
};

// A count-down's last step lands below 0; it shows as 0, never as a negative time.
TimeFields FieldsOf(float t) {
  t = std::max(t, 0.0f);
  // Rounding up keeps a count-down from showing 0 seconds too early: 59.2 becomes 60 whole
  // seconds, which splits into 1 minute and 0 seconds.
  const int wholeSeconds = static_cast<int>(std::ceil(t));
  const int millis = static_cast<int>(std::ceil(t * 1000.0f));
  return {wholeSeconds / 60, wholeSeconds % 60, millis % 100};
}

std::string Print(const char* format, int a, int b = 0, int c = 0) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

}  // namespace

void TimerHandler::Awake() { _instance = this; }

void TimerHandler::Update() {
  if (!TimerCanRun) return;
  if (m_TimeType == e_TimeType::Decrement) {
    TimerDec();
  } else {
    TimerInc();
  }
}

void TimerHandler::TimerDec() {
  if (TimeInSec > 0) {
    Advance(-engine::Time::deltaTime());
    return;
  }
  TimerCanRun = false;
  TimeInSec = 0;
}

void TimerHandler::TimerInc() {
  if (TimeInSec > 0) {
    Advance(engine::Time::deltaTime());
    return;
  }
  TimerCanRun = false;
}

void TimerHandler::Advance(float dt) {
  TimeInSec += dt;
  // A count-down passes a negative step, so its size is added and the elapsed time grows either
  // way.
  mf_ElapsedTime += std::abs(dt);
  Update_TimeText();
}

void TimerHandler::Update_TimeText() {
  const TimeFields f = FieldsOf(TimeInSec);
  min = f.min;
  Sec = f.sec;
  MilliSec = f.milliSec;
  if (Text_Timer) Text_Timer->text = FormatTime(TimeInSec, m_TimeFormat);
}

std::string TimerHandler::FormatTime(float t, e_TimeFormat format) {
  const TimeFields f = FieldsOf(t);
  if (format == e_TimeFormat::Auto) format = f.min > 0 ? e_TimeFormat::MM_SS_MS : e_TimeFormat::SS_MS;
  switch (format) {
    case e_TimeFormat::SS:
      return Print("%02d", f.sec);
    case e_TimeFormat::SS_MS:
      return Print("%02d:%ds", f.sec, f.milliSec);
    case e_TimeFormat::MM_SS:
      return Print("%02d:%02d", f.min, f.sec);
    case e_TimeFormat::MM_SS_MS:
    case e_TimeFormat::Auto:
      break;
  }
  return Print("%02d:%02d:%ds", f.min, f.sec, f.milliSec);
}
