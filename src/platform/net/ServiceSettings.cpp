/*
 * Keeps named text settings in one mutex-guarded map and converts them on reading. Set, Remove and
 * Clear change the map first and, for the network key, update Reachability after releasing the
 * lock, so the two modules' mutexes are not held together. The typed readers go through Find and
 * replace a missing or unusable value by a default or a limit.
 */
#include "platform/net/ServiceSettings.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/net/Reachability.h"

namespace engine {
namespace {

struct SettingsState {
  std::mutex mutex;
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> values;
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

void ApplyNetworkSwitch(std::string_view value) {
  if (value == "off") {
    Reachability::SetOverride(false);
  } else if (value == "on") {
    Reachability::SetOverride(true);
  } else if (value == "auto") {
    Reachability::SetOverride(std::nullopt);
  } else {
    Log::Warn("setting ", ServiceSettings::kNetwork, "=\"", value,
              "\" is not on, off or auto; the network check is unchanged");
  }
}

}  // namespace

void ServiceSettings::Set(std::string_view name, std::string_view value) {
  {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.values.insert_or_assign(std::string(name), std::string(value));
  }
  // An unknown word such as "maybe" is still stored, while the override in force stays as it was.
  if (name == kNetwork) ApplyNetworkSwitch(value);
}

void ServiceSettings::Remove(std::string_view name) {
  {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    if (auto it = state.values.find(name); it != state.values.end()) state.values.erase(it);
  }
  if (name == kNetwork) Reachability::SetOverride(std::nullopt);
}

void ServiceSettings::Clear() {
  bool hadNetwork;
  {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    hadNetwork = state.values.find(kNetwork) != state.values.end();
    state.values.clear();
  }
  // An override set directly on Reachability survives when the map held no network key.
  if (hadNetwork) Reachability::SetOverride(std::nullopt);
}

bool ServiceSettings::Has(std::string_view name) { return Find(name).has_value(); }

std::optional<std::string> ServiceSettings::Find(std::string_view name) {
  SettingsState& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.values.find(name);
  if (it == state.values.end()) return std::nullopt;
  // Returned as a copy, so it stays valid when another thread changes the map after the lock is
  // released.
  return it->second;
}

std::string ServiceSettings::Get(std::string_view name, std::string_view fallback) {
  auto value = Find(name);
  return value ? *value : std::string(fallback);
}

float ServiceSettings::GetFloat(std::string_view name, float fallback) {
  const auto text = Find(name);
  if (!text) return fallback;
  float value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // The number must use up the text: "2.5" passes, "2.5s" stops at the s, and "inf" parses but is
  // not finite.
  if (error != std::errc() || stop != end || !std::isfinite(value)) {
    Log::Warn("setting ", name, "=\"", *text, "\" is not a number; using ", fallback);
    return fallback;
  }
  return value;
}

std::string ServiceSettings::TimeServer() { return Get(kTimeServer, kTimeServerDefault); }

double ServiceSettings::TimeTimeoutSeconds() {
  const float seconds = GetFloat(kTimeTimeout, kTimeTimeoutDefault);
  // With the limits 0.05 and 30, 0.01 becomes 0.05 and 120 becomes 30. GetFloat has already turned
  // away NaN, which would slip through both comparisons.
  if (seconds < kTimeTimeoutMin || seconds > kTimeTimeoutMax) {
    const float clamped = seconds < kTimeTimeoutMin ? kTimeTimeoutMin : kTimeTimeoutMax;
    Log::Warn("setting ", kTimeTimeout, "=", seconds, " s is outside ", kTimeTimeoutMin, "-",
              kTimeTimeoutMax, " s; using ", clamped, " s");
    return clamped;
  }
  return seconds;
}

}  // namespace engine
