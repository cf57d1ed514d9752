#pragma once
// S_DateHandler: the clock the menu's real-time timers trust (gift-slot
// unlocks, the daily reward, the daily-deals refresh). When it wakes it reads
// the time once from a network time server (settings time_server and
// time_timeout); from then on it advances that reading by the play time of
// the running scene. When the network time cannot be read it uses the
// device's clock for the whole life of the instance.
//
// One instance lives in each scene that hosts the menu and publishes itself
// in Instance when it wakes (the latest one wins); the Ref reads empty once
// that instance is destroyed. The query blocks the scene's first frame for
// at most the time_timeout setting.
//
// All date-times handed out are local times (DateTimeKind::Local).
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "profile/DateTime.h"
#include "profile/TimeSpan.h"

class S_DateHandler : public engine::Component {
 public:
  // The live time keeper; empty when none is.
  static inline engine::Ref<S_DateHandler> Instance;
  // False in recorded and replayed runs: the keeper then reads the device
  // clock (pinned there) instead of a server whose answer a replay could not
  // repeat. Default true.
  static inline bool askTimeServer = true;

  // Local time read when the keeper woke (network time, or the device clock).
  DateTime _StartTime;
  // Seconds of unscaled frame time since the keeper woke; default 0.
  double PlayTime = 0;
  // The last value GetCurrentTime handed out.
  DateTime _CurrentDateTime;
  // The last network reading (UTC), or the device's local time when no
  // reading succeeded.
  DateTime networkDateTime;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // _StartTime plus the whole seconds of PlayTime (the fraction is dropped),
  // also stored in _CurrentDateTime.
  DateTime GetCurrentTime();
  // GetCurrentTime() minus the time saved under TimeTypeRef in the profile;
  // positive when the saved time lies in the past. An absent or unreadable
  // saved time counts as the device's clock now.
  TimeSpan GetTimeSpanDifference(std::string_view TimeTypeRef);
  // Asks the time server once and returns the local time; when that fails,
  // the previous networkDateTime as local time.
  DateTime GetNetworkTime();

  // "network" when the last GetNetworkTime was answered, else "device".
  const std::string& timeSource() const { return timeSource_; }
  // The server asked, "HOST:PORT".
  const std::string& timeServer() const { return timeServer_; }

  // One line for the `print time` command:
  //   {"now": local ISO 8601, "unix": seconds, "source": "network"|"device", "server": "HOST:PORT"}
  // From the live Instance, or from a fresh query when there is none.
  static std::string DescribeNowJson();

  static constexpr const char* kSourceNetwork = "network";
  static constexpr const char* kSourceDevice = "device";

 private:
  std::string timeSource_ = kSourceDevice;
  std::string timeServer_;
};
