/*
 * Exercises the text-valued service settings through their typed readers: defaults for unset keys,
 * strict float parsing, clamping of the time-out, and the network switch that sets the override in
 * Reachability. Settings and override are static state shared by the tests, so the fixture resets
 * both before and after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"

using engine::Reachability;
using engine::ServiceSettings;

namespace {

// Every test starts and ends with no settings and the real network check.
class ServiceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ServiceSettings::Clear();
    Reachability::SetOverride(std::nullopt);
  }
};

}  // namespace

TEST_F(ServiceSettingsTest, TimeSettingsHaveDefaultsUntilSet) {
  EXPECT_EQ(ServiceSettings::TimeServer(), "pool.ntp.org");
  EXPECT_DOUBLE_EQ(ServiceSettings::TimeTimeoutSeconds(), 2.0);
  ServiceSettings::Set(ServiceSettings::kTimeServer, "127.0.0.1:11123");
  ServiceSettings::Set(ServiceSettings::kTimeTimeout, "0.5");
  EXPECT_EQ(ServiceSettings::TimeServer(), "127.0.0.1:11123");
  EXPECT_DOUBLE_EQ(ServiceSettings::TimeTimeoutSeconds(), 0.5);
  ServiceSettings::Remove(ServiceSettings::kTimeServer);
  EXPECT_EQ(ServiceSettings::TimeServer(), "pool.ntp.org");
}

TEST_F(ServiceSettingsTest, FloatReadsWholeFiniteNumbersOnly) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"2.5", 2.5f},  {"-3", -3.0f},  {"1e-1", 0.1f}, {"", 7.0f},    {"abc", 7.0f},
      {"1.5s", 7.0f}, {" 1.5", 7.0f}, {"nan", 7.0f},  {"inf", 7.0f}, {"1e99", 7.0f},
  };
  // The same key is overwritten on each pass, so unreadable text must give the fallback 7, not the
  // number of an earlier row. "1e99" is well formed but too large for a float, so it falls back
  // too.
  for (const Case& c : cases) {
    ServiceSettings::Set("some_float", c.text);
    EXPECT_FLOAT_EQ(ServiceSettings::GetFloat("some_float", 7.0f), c.expected)
        << '"' << c.text << '"';
  }
  EXPECT_FLOAT_EQ(ServiceSettings::GetFloat("never_set", 7.0f), 7.0f);
}

TEST_F(ServiceSettingsTest, TimeoutIsClampedToAUsableBound) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"0", ServiceSettings::kTimeTimeoutMin},        {"-1", ServiceSettings::kTimeTimeoutMin},
      {"0.001", ServiceSettings::kTimeTimeoutMin},    {"600", ServiceSettings::kTimeTimeoutMax},
      {"soon", ServiceSettings::kTimeTimeoutDefault}, {"1.25", 1.25},
  };
  // A number outside the range moves to the nearer limit, while text that is no number gives the
  // default: "-1" reads as the minimum, "soon" as kTimeTimeoutDefault.
  for (const Case& c : cases) {
    ServiceSettings::Set(ServiceSettings::kTimeTimeout, c.text);
    const double seconds = ServiceSettings::TimeTimeoutSeconds();
    EXPECT_NEAR(seconds, c.expected, 1e-6) << '"' << c.text << '"';
    EXPECT_TRUE(std::isfinite(seconds) && seconds > 0);
  }
}

TEST_F(ServiceSettingsTest, NetworkSwitchDrivesTheNetworkCheck) {
  struct Case {
    const char* value;
    std::optional<bool> override;
  } cases[] = {
      {"off", false},
      {"on", true},
      {"maybe", true} /* unknown: unchanged */,
      {"auto", std::nullopt},
  };
  // The rows depend on their order: "maybe" expects true only because "on" was set just before it.
  for (const Case& c : cases) {
    ServiceSettings::Set(ServiceSettings::kNetwork, c.value);
    EXPECT_EQ(Reachability::Override(), c.override) << c.value;
    // Without an override the answer depends on the machine's network, so only forced values are
    // compared.
    if (c.override) {
      EXPECT_EQ(Reachability::IsReachable(), *c.override) << c.value;
    }
  }
  ServiceSettings::Set(ServiceSettings::kNetwork, "off");
  ServiceSettings::Remove(ServiceSettings::kNetwork);
  EXPECT_EQ(Reachability::Override(), std::nullopt);
  // Set again because Remove() has just dropped the override; otherwise the check after Clear()
  // would prove nothing.
  ServiceSettings::Set(ServiceSettings::kNetwork, "off");
  ServiceSettings::Clear();
  EXPECT_EQ(Reachability::Override(), std::nullopt);
}
