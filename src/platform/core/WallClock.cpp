#include "platform/core/WallClock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/Time.h"

namespace engine {

namespace {

struct PinnedClock {
  WallClock::TimePoint start;
  double unscaledAtPin = 0;  // Time::unscaledTime() when pinned
};
std::optional<PinnedClock> gPinned;
std::optional<std::string> gZoneBefore;  // TZ as it was before the pin; "" when unset
bool gZoneSaved = false;

// A POSIX zone of one fixed offset: "<+0130>-1:30" is 1 h 30 min east of UTC
// (POSIX counts the other way round).
std::string FixedZone(int offsetSeconds) {
  const int east = offsetSeconds;
  const int a = std::abs(east);
  char name[16], rule[32];
  std::snprintf(name, sizeof name, "%c%02d%02d", east < 0 ? '-' : '+', a / 3600, (a / 60) % 60);
  std::snprintf(rule, sizeof rule, "<%s>%s%d:%02d:%02d", name, east > 0 ? "-" : "", a / 3600, (a / 60) % 60, a % 60);
  return rule;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  if (!gPinned) return std::chrono::system_clock::now();
  // Whole 100 ns steps, the finest a saved date holds, so the reading is the
  // same number in every run with the same frame times.
  const double played = Time::unscaledTime() - gPinned->unscaledAtPin;
  const auto steps = static_cast<long long>(std::floor(played * 1e7));
  return gPinned->start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<long long, std::ratio<1, 10000000>>(steps));
}

void WallClock::Pin(TimePoint start, int utcOffsetSeconds) {
  gPinned = PinnedClock{start, Time::unscaledTime()};
  if (!gZoneSaved) {
    const char* tz = std::getenv("TZ");
    gZoneBefore = tz ? std::optional<std::string>(tz) : std::nullopt;
    gZoneSaved = true;
  }
  ::setenv("TZ", FixedZone(utcOffsetSeconds).c_str(), 1);
  ::tzset();
}

void WallClock::Unpin() {
  gPinned.reset();
  if (gZoneSaved) {
    if (gZoneBefore) ::setenv("TZ", gZoneBefore->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    gZoneSaved = false;
  }
}

bool WallClock::pinned() { return gPinned.has_value(); }

int WallClock::LocalOffsetSeconds(TimePoint instant) {
  const std::time_t t = std::chrono::system_clock::to_time_t(instant);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
