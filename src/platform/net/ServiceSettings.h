#pragma once
// Settings of the outside services (time server, feed and configuration
// addresses, simulated ad network): a process-wide map of text values. The app
// fills it from data/services.json and then from `--set name=value`, so tests
// can point every service at loopback. Values are text; readers convert and
// fall back to their default on a missing or unreadable value.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ServiceSettings {
 public:
  // Network time server, "HOST[:PORT]" (UDP port 123 when absent).
  static constexpr std::string_view kTimeServer = "time_server";
  static constexpr std::string_view kTimeServerDefault = "pool.ntp.org";
  // Longest wait for the network time, seconds (the whole query, lookup included).
  static constexpr std::string_view kTimeTimeout = "time_timeout";
  static constexpr float kTimeTimeoutDefault = 2.0f;
  // Accepted range of kTimeTimeout, seconds; values outside are clamped into it.
  static constexpr float kTimeTimeoutMin = 0.05f;
  static constexpr float kTimeTimeoutMax = 30.0f;
  // "off" forces the network check to report no network, "on" to report one,
  // "auto" (or removing the key) returns to the real interface scan.
  static constexpr std::string_view kNetwork = "network";

  // Setting kNetwork also applies it to Reachability at once; an unknown
  // value there is logged and changes nothing.
  static void Set(std::string_view name, std::string_view value);
  static void Remove(std::string_view name);
  // Removes every setting (and the network override set through kNetwork).
  static void Clear();

  static bool Has(std::string_view name);
  static std::optional<std::string> Find(std::string_view name);
  static std::string Get(std::string_view name, std::string_view fallback);
  // The whole value must be a finite decimal number; otherwise the fallback,
  // with a warning in the log.
  static float GetFloat(std::string_view name, float fallback);

  // kTimeServer, or its default.
  static std::string TimeServer();
  // kTimeTimeout, or its default, clamped to kTimeTimeoutMin ... kTimeTimeoutMax.
  static double TimeTimeoutSeconds();
};

}  // namespace engine
