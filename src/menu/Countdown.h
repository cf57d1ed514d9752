#pragma once
// The menu's countdown texts: hours (of the day part, 0-23), minutes and
// seconds, two digits each, joined by ":" ("02:29:59"). A countdown kept by
// subtracting frame times drifts by a few rounding errors per second, so a
// value within a millisecond under a whole second reads as that second.
#include <cmath>
#include <cstdio>
#include <string>

inline std::string CountdownText(double secondsLeft) {
  if (!(secondsLeft > 0)) return "00:00:00";
  const long long whole = static_cast<long long>(std::floor(secondsLeft + 1e-3));
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
  return text;
}
