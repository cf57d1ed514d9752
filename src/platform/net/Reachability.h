#pragma once
// Whether the machine can reach a network at all: some interface other than
// loopback is up, running and has an IPv4 or IPv6 address. It says nothing
// about whether a particular server answers; callers still bound their waits.
#include <optional>

namespace engine {

class Reachability {
 public:
  // True when a usable non-loopback interface exists, or the override when
  // one is set. The interface scan is cached for kCacheSeconds so the game can
  // ask every frame.
  static bool IsReachable();

  // Forces the answer (tests, `--set network=off|on`); nullopt returns to the
  // real interface scan.
  static void SetOverride(std::optional<bool> forced);
  static std::optional<bool> Override();

  // Drops the cached scan so the next IsReachable() looks at the interfaces
  // again.
  static void Invalidate();

  // How long one interface scan stays valid, seconds.
  static constexpr double kCacheSeconds = 3.0;
};

}  // namespace engine
