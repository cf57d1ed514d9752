#pragma once
// The device's calendar clock as the game reads it. Normally the system
// clock; a recorded or replayed run pins it: it then reads the moment the run
// began plus the unscaled frame time played since (Time::unscaledTime), so
// everything dated in the run (saved times, gift timers, the daily reward,
// reminders) comes out the same in its replay, whatever the machine's clock
// says. The machine's time zone is pinned with it, as a fixed offset.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // From now on Now() is `start` plus the unscaled frame time since this
  // call; local times use a fixed offset of `utcOffsetSeconds` east of UTC.
  static void Pin(TimePoint start, int utcOffsetSeconds);
  // Back to the system clock and the machine's zone (tests).
  static void Unpin();
  static bool pinned();
  // The system clock's offset of local time from UTC at `instant`, seconds.
  static int LocalOffsetSeconds(TimePoint instant);
};

}  // namespace engine
