/*
 * Reads this process's age, peak memory and processor time from /proc and the system clocks.
 * Nothing is cached, so each call takes a fresh reading, and one that fails yields 0 instead of an
 * error.
 */
#include "app/ProcessStats.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace app {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in MB.
double StatusMb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    // The key must start the line, and its colon stops a longer field name from matching.
    if (line.rfind(key, 0) != 0) continue;
    std::istringstream rest(line.substr(key.size()));
    double kb = 0;
    rest >> kb;
    return kb / 1024.0;
  }
  return 0;
}

}  // namespace

double ProcessStats::MsSinceStart() {
  // Field 22 of /proc/self/stat: start time in clock ticks after boot. The
  // command name (field 2) may hold spaces, so fields are counted after ')'.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  // Skipping ") " makes field 3 the first word.
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  // Drops fields 3 to 21, nineteen words, which leaves field 22 next.
  for (int i = 3; i < 22 && fields >> f; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0;
  const long hz = sysconf(_SC_CLK_TCK);
  timespec now{};
  // CLOCK_BOOTTIME counts from boot like the start ticks, time spent suspended included.
  if (hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  // At 100 ticks a second, 5000 start ticks are 50000 ms; with the clock at 50250 ms the result is
  // 250.
  return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(hz);
}

double ProcessStats::PeakResidentMb() { return StatusMb("VmHWM"); }

static double ClockMs(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ProcessStats::ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }
double ProcessStats::ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace app
