/*
 * Decides from the local interface list whether a network is present, without sending anything.
 * IsReachable answers from the override first, then from the cached scan, and rescans only when
 * that is missing or too old. One mutex guards the shared state, also during the scan, so callers
 * on other threads wait for its result instead of scanning too.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>
#include <mutex>

#include "platform/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct ReachabilityState {
  std::mutex mutex;
  std::optional<bool> forced;
  std::optional<bool> cached;
  Clock::time_point cachedAt;
};

ReachabilityState& State() {
  static ReachabilityState state;
  return state;
}

bool IsUsableInterface(const ifaddrs& entry) {
  // An interface entry may carry no address, so the pointer is tested before the family is read.
  if (entry.ifa_addr == nullptr) return false;
  const int family = entry.ifa_addr->sa_family;
  if (family != AF_INET && family != AF_INET6) return false;
  const unsigned flags = entry.ifa_flags;
  return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}

bool ScanInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warn("network check: cannot list the network interfaces; treating the network as absent");
    return false;
  }
  bool found = false;
  for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    found = IsUsableInterface(*entry);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace

bool Reachability::IsReachable() {
  ReachabilityState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.forced) return *state.forced;
  const auto now = Clock::now();
  const auto maxAge = std::chrono::duration<double>(kCacheSeconds);
  // A scan at 10.0 s serves calls up to 13.0 s; a failed scan is cached as false for just as long.
  if (!state.cached || now - state.cachedAt > maxAge) {
    state.cached = ScanInterfaces();
    state.cachedAt = now;
  }
  return *state.cached;
}

void Reachability::SetOverride(std::optional<bool> forced) {
  ReachabilityState& state = State();
  std::lock_guard lock(state.mutex);
  // The cached scan is left alone, so lifting the override can return an answer up to
  // kCacheSeconds old.
  state.forced = forced;
}

std::optional<bool> Reachability::Override() {
  ReachabilityState& state = State();
  std::lock_guard lock(state.mutex);
  return state.forced;
}

void Reachability::Invalidate() {
  ReachabilityState& state = State();
  std::lock_guard lock(state.mutex);
  state.cached.reset();
}

}  // namespace engine
