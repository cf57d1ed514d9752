#pragma once
// Puts the process in a given time zone (a POSIX TZ rule such as
// "CET-1CEST,M3.5.0,M10.5.0/3", which needs no zone database) for one scope,
// and restores the zone that was set before.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class ZoneGuard {
 public:
  explicit ZoneGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  std::optional<std::string> previous_;
};
