#include "profile/S_DateHandler.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/net/Sntp.h"
#include "profile/S_PreferenceHandler.h"

namespace {

struct NetworkReading {
  // The server's time as UTC; empty when it could not be read.
  std::optional<DateTime> utc;
  // The server asked, as "HOST:PORT".
  std::string server;
};

// The time_server setting as "HOST:PORT" with the port filled in; the raw
// text when it is not a server address at all.
std::string ShownServer(const std::string& setting) {
  const auto parsed = engine::Sntp::ParseServer(setting);
  if (!parsed) return setting;
  const bool ipv6 = parsed->host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + parsed->host + "]" : parsed->host;
  return host + ":" + std::to_string(parsed->port);
}

// One query of the configured server. Only a network forced off skips it; a
// network that is merely absent shows up as a failed lookup or a time-out
// within the bound, and a loopback server still answers.
NetworkReading ReadNetworkTime() {
  const std::string setting = engine::ServiceSettings::TimeServer();
  NetworkReading reading;
  reading.server = ShownServer(setting);
  if (engine::Reachability::Override() == false) {
    engine::Log::Info("---- network time: network switched off; using the device clock");
    return reading;
  }
  if (!S_DateHandler::askTimeServer) {
    engine::Log::Info("---- network time: not asked in a recorded or replayed run; using the device clock");
    return reading;
  }
  const engine::SntpResult answer =
      engine::Sntp::Query(setting, engine::ServiceSettings::TimeTimeoutSeconds());
  if (!answer.ok) {
    engine::Log::Warn("---- network time: ", answer.error, "; using the device clock");
    return reading;
  }
  reading.utc = DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc)
                    .AddMilliseconds(answer.unixMilliseconds);
  return reading;
}

// A saved time as a local reading, as GetCurrentTime gives. The game only
// stores local times; a UTC one (written by hand) is converted rather than
// read with the wrong offset.
DateTime AsLocal(const DateTime& saved) {
  return saved.Kind() == DateTimeKind::Utc ? saved.ToLocalTime() : saved;
}

}  // namespace

void S_DateHandler::Awake() {
  Instance = this;
  PlayTime = 0;
  networkDateTime = _CurrentDateTime = DateTime::Now();
  _StartTime = _CurrentDateTime = GetNetworkTime();
}

void S_DateHandler::Update() {
  // Unscaled: the menu's timers count real seconds, also while the race is
  // paused (time scale 0) and through frames longer than the game-time cap.
  PlayTime += engine::Time::unscaledDeltaTime();
}

void S_DateHandler::OnDestroy() {
  if (Instance == this) Instance.reset();
}

DateTime S_DateHandler::GetCurrentTime() {
  const auto wholeSeconds = static_cast<int64_t>(std::floor(PlayTime));
  _CurrentDateTime = _StartTime.AddTicks(wholeSeconds * DateTime::kTicksPerSecond);
  return _CurrentDateTime;
}

TimeSpan S_DateHandler::GetTimeSpanDifference(std::string_view TimeTypeRef) {
  const DateTime now = GetCurrentTime();
  const std::string stored = S_PreferenceHandler::get_SavedTime(TimeTypeRef);
  const std::optional<DateTime> saved = DateTime::ParseBinaryText(stored);
  if (!saved) {
    engine::Log::Warn("---- saved time ", TimeTypeRef, " holds \"", stored,
                      "\", not a saved date; counting it as the device clock now");
    return now - DateTime::Now();
  }
  return now - AsLocal(*saved);
}

DateTime S_DateHandler::GetNetworkTime() {
  const NetworkReading reading = ReadNetworkTime();
  timeServer_ = reading.server;
  if (reading.utc) {
    networkDateTime = *reading.utc;
    timeSource_ = kSourceNetwork;
  } else {
    timeSource_ = kSourceDevice;
  }
  return networkDateTime.ToLocalTime();
}

std::string S_DateHandler::DescribeNowJson() {
  DateTime now;
  std::string source;
  std::string server;
  if (S_DateHandler* keeper = Instance.get()) {
    now = keeper->GetCurrentTime();
    source = keeper->timeSource();
    server = keeper->timeServer();
  } else {
    const NetworkReading reading = ReadNetworkTime();
    now = reading.utc ? reading.utc->ToLocalTime() : DateTime::Now();
    source = reading.utc ? kSourceNetwork : kSourceDevice;
    server = reading.server;
  }
  nlohmann::ordered_json line;
  line["now"] = now.ToIso8601();
  line["unix"] = now.ToUnixSeconds();
  line["source"] = source;
  line["server"] = server;
  return line.dump();
}
