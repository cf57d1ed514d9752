// The time keeper: one network reading per menu scene, advanced by whole
// seconds of play time, the device clock when the network cannot be read.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/net/ChronyServer.h"
#include "platform/net/FakeNtpServer.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/storage/Prefs.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"

using engine::Reachability;
using engine::ServiceSettings;

namespace {

constexpr const char* kMenuScene = "S_MainMenu";
constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;

// Signed: negative when the first argument is the earlier one.
double SecondsBetween(const DateTime& later, const DateTime& earlier) {
  return (later - earlier).TotalSeconds();
}

// A menu scene holding one time keeper, on a fresh engine with an in-memory
// profile and default service settings.
class DateHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    // Service settings and the reachability override are static and outlive a test, so they are
    // reset both before and after.
    ServiceSettings::Clear();
    Reachability::SetOverride(std::nullopt);
    // Registering only stores the builder; a keeper is created when the scene loads. The builder
    // overwrites keeper_ on each load, so the pointer refers to the newest keeper and must not be
    // used after Shutdown().
    engine_.scenes().Register(kMenuScene, [this](engine::Scene& scene) {
      keeper_ = scene.CreateObject("DateHandler")->AddComponent<S_DateHandler>();
    });
  }
  void TearDown() override {
    // The engine goes down first, so the scene and its keeper are gone before the settings and the
    // profile store are taken away.
    engine_.Shutdown();
    ServiceSettings::Clear();
    Reachability::SetOverride(std::nullopt);
    engine::Prefs::Close();
  }

  // Loads the menu scene, which creates (and wakes) a new keeper.
  S_DateHandler& LoadMenu() {
    engine_.scenes().LoadImmediately(kMenuScene);
    return *keeper_;
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_.Frame(dt);
  }
  // Has to be called before LoadMenu(), because a keeper chooses its time source as it wakes.
  void NetworkOff() { ServiceSettings::Set(ServiceSettings::kNetwork, "off"); }

  engine::Engine engine_;
  S_DateHandler* keeper_ = nullptr;
};

// A server that answers with the device's clock moved by `offsetSeconds`.
FakeNtpServer::Script DeviceClockPlus(int64_t offsetSeconds) {
  // The offset is captured by value since the server runs the script long after this function has
  // returned.
  return [offsetSeconds](const NtpRequest& request) {
    NtpPacket reply = ntp_test::GoodReply(request);
    const int64_t unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count() +
                                offsetSeconds;
    // NTP counts seconds from 1900 and the device clock from 1970, so the difference is added
    // before the value goes into the 32-bit seconds field.
    const auto ntpSeconds = static_cast<uint32_t>(unixSeconds + engine::Sntp::kNtpToUnixSeconds);
    // Byte 40 is where an NTP packet holds the server's transmit time. The upper half is whole
    // seconds and the fraction stays zero, so the answer can trail the device clock by up to a
    // second. The tests that use it allow five.
    ntp_test::PutStamp(reply, 40, static_cast<uint64_t>(ntpSeconds) << 32);
    return std::vector<NtpPacket>{reply};
  };
}

}  // namespace

// ---- device clock -----------------------------------------------------------

TEST_F(DateHandlerTest, NetworkOffStartsFromTheDeviceClock) {
  NetworkOff();
  // The device clock is read before and after the load, and the keeper's start has to lie between
  // the two readings.
  const DateTime before = DateTime::Now();
  S_DateHandler& keeper = LoadMenu();
  const DateTime after = DateTime::Now();

  EXPECT_EQ(keeper.timeSource(), "device");
  EXPECT_EQ(keeper._StartTime.Kind(), DateTimeKind::Local);
  EXPECT_GE(keeper._StartTime, before);
  EXPECT_LE(keeper._StartTime, after);
  EXPECT_EQ(keeper._CurrentDateTime, keeper._StartTime);
  EXPECT_EQ(keeper.PlayTime, 0.0);
  EXPECT_EQ(S_DateHandler::Instance.get(), &keeper);
}

TEST_F(DateHandlerTest, CurrentTimeIsStartPlusWholeSecondsOfPlayTime) {
  NetworkOff();
  S_DateHandler& keeper = LoadMenu();
  // Kept as a copy, so that the rows below are measured against the start as it was before play
  // time advanced.
  const DateTime start = keeper._StartTime;
  // Quarter-second frames add up exactly, so each row sits where it says.
  struct Row {
    int frames;
    // Expected seconds since the start, not since the previous row. The frames add up to 0, 3, 4,
    // 10 and 244, which is 0, 0.75, 1, 2.5 and 61 seconds of play, and the fraction is dropped.
    int64_t wholeSeconds;
  } rows[] = {{0, 0}, {3, 0}, {1, 1}, {6, 2}, {234, 61}};
  int played = 0;
  for (const Row& row : rows) {
    Frames(row.frames, 0.25f);
    played += row.frames;
    const DateTime now = keeper.GetCurrentTime();
    EXPECT_EQ((now - start).Ticks(), row.wholeSeconds * kTicksPerSecond) << played << " frames";
    EXPECT_EQ(keeper._CurrentDateTime, now);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  }
}

TEST_F(DateHandlerTest, ReadsWithinOneSecondOfPlayTimeAreEqual) {
  NetworkOff();
  S_DateHandler& keeper = LoadMenu();
  // 0.1 has no exact binary form, so the sums drift slightly. The chosen points of 1.1, 1.7 and
  // 2.1 seconds stay clear of a whole second, where that drift could change the result.
  Frames(11, 0.1f);  // 1.1 s
  const DateTime first = keeper.GetCurrentTime();
  Frames(6, 0.1f);  // 1.7 s: 0.6 s later, same second
  EXPECT_EQ(keeper.GetCurrentTime(), first);
  Frames(4, 0.1f);  // 2.1 s
  EXPECT_EQ((keeper.GetCurrentTime() - first).Ticks(), kTicksPerSecond);
}

TEST_F(DateHandlerTest, ClockKeepsRunningWhileTheGameIsPaused) {
  NetworkOff();
  S_DateHandler& keeper = LoadMenu();
  // A time scale of zero stops game time but must not stop the keeper.
  engine::Time::SetTimeScale(0);
  Frames(8, 0.25f);
  engine::Time::SetTimeScale(1);
  // One long frame (a hitch, a slow load) beyond the game-time cap.
  Frames(1, 3.0f);
  // Eight paused frames give 2 seconds and the long frame gives 3. Counting scaled or capped time
  // would come out below 5.
  EXPECT_EQ((keeper.GetCurrentTime() - keeper._StartTime).Ticks(), 5 * kTicksPerSecond);
}

// ---- network time -----------------------------------------------------------

TEST_F(DateHandlerTest, ChronyOnLoopbackIsTheTimeSource) {
  ChronyServer chrony;
  // Machines without a usable chronyd skip this test; a server that is there but fails to start is
  // a failure.
  if (!chrony.available()) GTEST_SKIP() << chrony.why();
  ASSERT_TRUE(chrony.Start()) << chrony.why();
  ServiceSettings::Set(ServiceSettings::kTimeServer, chrony.address());

  S_DateHandler& keeper = LoadMenu();
  EXPECT_EQ(keeper.timeSource(), "network");
  EXPECT_EQ(keeper.timeServer(), chrony.address());
  // The network answer is kept in UTC, while the start time that the game counts from is the local
  // form.
  EXPECT_EQ(keeper.networkDateTime.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(keeper._StartTime.Kind(), DateTimeKind::Local);
  // chronyd serves this machine's clock.
  EXPECT_NEAR(SecondsBetween(keeper._StartTime, DateTime::Now()), 0.0, 5.0);

  // No frame runs between these calls, so play time stands still and the line can be compared
  // exactly with the keeper's own reading.
  const auto line = nlohmann::json::parse(S_DateHandler::DescribeNowJson());
  EXPECT_EQ(line["source"], "network");
  EXPECT_EQ(line["server"], chrony.address());
  EXPECT_EQ(line["unix"].get<int64_t>(), keeper.GetCurrentTime().ToUnixSeconds());
  EXPECT_EQ(line["now"], keeper.GetCurrentTime().ToIso8601());
}

TEST_F(DateHandlerTest, NetworkTimeDecidesEvenWhenTheDeviceClockDisagrees) {
  // The device clock runs a day ahead of the network's.
  FakeNtpServer server(DeviceClockPlus(-86'400));
  // The address has to be set before the menu loads, because the request is sent as the keeper
  // wakes.
  ServiceSettings::Set(ServiceSettings::kTimeServer, server.address());
  S_DateHandler& keeper = LoadMenu();
  ASSERT_EQ(keeper.timeSource(), "network");
  EXPECT_NEAR(SecondsBetween(keeper.GetCurrentTime(), DateTime::Now()), -86'400.0, 5.0);

  // A timestamp saved now uses the keeper's time; one never written reads as
  // the device clock, so the span against it is about minus one day.
  S_PreferenceHandler::set_Save_Time(S_PreferenceHandler::S_DailyReward_SavedTime, "");
  EXPECT_NEAR(
      keeper.GetTimeSpanDifference(S_PreferenceHandler::S_DailyReward_SavedTime).TotalSeconds(),
      0.0, 1.0);
  EXPECT_NEAR(
      keeper.GetTimeSpanDifference(S_PreferenceHandler::S_DailyDeals_SavedTime).TotalSeconds(),
      -86'400.0, 5.0);
}

TEST_F(DateHandlerTest, UnanswerableServersFallBackToTheDeviceClock) {
  struct Case {
    const char* name;
    FakeNtpServer::Script script;
  } cases[] = {
      {"silent server", [](const NtpRequest&) { return std::vector<NtpPacket>{}; }},
      {"Kiss-o'-Death",
       [](const NtpRequest& q) {
         NtpPacket p = ntp_test::GoodReply(q);
         // Byte 1 of an NTP packet is the stratum. Zero marks a Kiss-o'-Death, a refusal that
         // carries no usable time, so the otherwise good reply must be rejected.
         p[1] = 0;
         return std::vector<NtpPacket>{p};
       }},
  };
  // A short timeout keeps the silent server from holding up the test, since the load waits for the
  // answer.
  ServiceSettings::Set(ServiceSettings::kTimeTimeout, "0.3");
  for (const Case& c : cases) {
    // Each case builds its own server, so the request count checked below starts at zero.
    FakeNtpServer server(c.script);
    ServiceSettings::Set(ServiceSettings::kTimeServer, server.address());
    const DateTime before = DateTime::Now();
    S_DateHandler& keeper = LoadMenu();
    EXPECT_EQ(keeper.timeSource(), "device") << c.name;
    EXPECT_GE(keeper._StartTime, before) << c.name;
    EXPECT_LE(keeper._StartTime, DateTime::Now()) << c.name;
    EXPECT_EQ(server.requests(), 1) << c.name << ": one request, no retries";
  }
}

TEST_F(DateHandlerTest, EachMenuLoadReadsTheTimeAnewAndRepublishes) {
  FakeNtpServer server(DeviceClockPlus(3'600));
  ServiceSettings::Set(ServiceSettings::kTimeServer, server.address());
  LoadMenu();
  // Gives the first keeper 2.5 seconds of play time, so that the zero found on the second shows a
  // real restart.
  Frames(10, 0.25f);
  S_DateHandler* second = &LoadMenu();
  EXPECT_EQ(server.requests(), 2);
  EXPECT_EQ(S_DateHandler::Instance.get(), second);
  EXPECT_EQ(second->PlayTime, 0.0) << "play time starts over with the new keeper";
  // TearDown() shuts the engine down once more, so Shutdown() has to allow being called twice.
  engine_.Shutdown();
  EXPECT_FALSE(S_DateHandler::Instance) << "no keeper is published once its scene is gone";
}

// ---- saved times --------------------------------------------------------------

TEST_F(DateHandlerTest, SpanAgainstSavedTimesIsPositiveForThePast) {
  NetworkOff();
  S_DateHandler& keeper = LoadMenu();
  // No frames run in this test, so the keeper's clock stays at this value while the rows are
  // checked.
  const DateTime now = keeper.GetCurrentTime();
  struct Case {
    const char* stored;  // nullptr: the encoding of now - seconds
    int64_t seconds;
    double expected;
  } cases[] = {
      {nullptr, 90, 90.0},    {nullptr, -3'600, -3'600.0}, {nullptr, 86'400 * 2, 172'800.0},
      {"not a date", 0, 0.0},  // damaged text: counted as the device clock now
      {"", 0, 0.0},
  };
  const char* key = S_PreferenceHandler::S_GiftSlot_SavedTime_List[0];
  for (const Case& c : cases) {
    // Subtracting the seconds places the saved time in the past for 90, giving +90, and in the
    // future for -3,600, giving -3,600. Rows with a stored text do not use their seconds.
    const std::string text =
        c.stored ? c.stored : (now - TimeSpan(c.seconds * kTicksPerSecond)).ToBinaryText();
    engine::Prefs::SetString(key, text);
    // The damaged and empty rows are measured against the device clock, which moves on while the
    // test runs, hence the tolerance of one second.
    EXPECT_NEAR(keeper.GetTimeSpanDifference(key).TotalSeconds(), c.expected, 1.0)
        << '"' << text << '"';
  }
}

// ---- print time ---------------------------------------------------------------

TEST_F(DateHandlerTest, DescribeNowWithoutAKeeperAsksOnce) {
  NetworkOff();
  // No menu has been loaded, so there is no keeper to ask and the call below has to take its own
  // reading.
  ASSERT_FALSE(S_DateHandler::Instance);
  const auto line = nlohmann::json::parse(S_DateHandler::DescribeNowJson());
  EXPECT_EQ(line["source"], "device");
  // The configured server is reported even though the device clock gave the time.
  EXPECT_EQ(line["server"], "pool.ntp.org:123");
  const auto deviceNow = DateTime::Now();
  EXPECT_NEAR(static_cast<double>(line["unix"].get<int64_t>()),
              static_cast<double>(deviceNow.ToUnixSeconds()), 5.0);
  const std::string now = line["now"];
  EXPECT_EQ(now.substr(0, 10), deviceNow.ToIso8601().substr(0, 10)) << now;
  // Date and time to the second take 19 characters, so the sign of the zone offset sits at index
  // 19, and an offset such as +02:00 brings the total to 25.
  ASSERT_GE(now.size(), 25u) << "local time carries its zone offset: " << now;
  EXPECT_TRUE(now[19] == '+' || now[19] == '-') << now;
}
