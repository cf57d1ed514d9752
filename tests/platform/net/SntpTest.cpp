/*
 * Tests the SNTP client in layers: conversion of NTP timestamps to Unix milliseconds, parsing of
 * the server text, then whole queries. Most queries go to a FakeNtpServer, whose script turns the
 * received request into a list of reply packets, usually a GoodReply with one aspect spoiled so
 * that a failure points to a single check. TimedQuery adds the elapsed time, because a failing
 * query must also end within its bound. The last cases use a closed port, a name that cannot
 * resolve and a local chronyd.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/net/ChronyServer.h"
#include "platform/net/FakeNtpServer.h"
#include "platform/net/Sntp.h"

using engine::Sntp;
using engine::SntpResult;
using ntp_test::GoodReply;
using ntp_test::kServerUnixMs;

namespace {

// Short bound for the fake-server cases, seconds. Failing queries must end
// by then; the slack covers a loaded test machine, not a slower design.
constexpr double kBound = 0.3;
constexpr double kSlack = 1.5;

struct TimedResult {
  SntpResult result;
  double seconds;
};

// Measured with the steady clock, so a change of the system time during the query cannot distort
// the duration.
TimedResult TimedQuery(const std::string& server, double bound) {
  const auto start = std::chrono::steady_clock::now();
  SntpResult r = Sntp::Query(server, bound);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {r, took.count()};
}

int64_t NowUnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// ---- the era of the 32-bit seconds field ------------------------------------

struct EraCase {
  uint32_t seconds;
  uint32_t fraction;
  int64_t unixMs;
  const char* when;
};

// NTP counts seconds from 1900 in 32 bits and wraps in 2036. A field with the top bit set belongs
// to era 0, one without it to era 1, which adds 2^32. So 4006988800 - 2208988800 = 1798000000 Unix
// seconds, while 0 becomes 4294967296 - 2208988800 = 2085978496. The fraction counts units of
// 2^-32 s: 4294967 * 1000 / 2^32 is just below 1 and truncates to 0 ms, 4294968 gives 1 ms.
TEST(SntpTimestamp, SecondsFieldIsUnsignedWithEraPivot) {
  const EraCase cases[] = {
      {0x8000'0000u, 0, -61'505'152'000LL,
       "1968-01-20 03:14:08, first instant of era 0's top half"},
      {4'006'988'800u, 0, 1'798'000'000'000LL, "2026-12-23 04:26:40, a present-day reading"},
      {0xFFFF'FFFFu, 0, 2'085'978'495'000LL, "2036-02-07 06:28:15, last second of era 0"},
      {0x0000'0000u, 0, 2'085'978'496'000LL, "2036-02-07 06:28:16, first second of era 1"},
      {0x7FFF'FFFFu, 0, 4'233'462'143'000LL, "2104-02-26 09:42:23, end of the readable range"},
      {4'006'988'800u, 0x8000'0000u, 1'798'000'000'500LL, "half a second"},
      {4'006'988'800u, 0xFFFF'FFFFu, 1'798'000'000'999LL, "fraction truncates, never rounds up"},
      {4'006'988'800u, 4'294'967u, 1'798'000'000'000LL, "just under 1 ms"},
      {4'006'988'800u, 4'294'968u, 1'798'000'000'001LL, "just over 1 ms"},
  };
  for (const EraCase& c : cases) {
    EXPECT_EQ(Sntp::NtpToUnixMilliseconds(c.seconds, c.fraction), c.unixMs) << c.when;
  }
}

// ---- the time server setting ------------------------------------------------

TEST(SntpServerSetting, ParsesHostAndOptionalPort) {
  struct Case {
    const char* text;
    const char* host;
    int port;
  } cases[] = {
      {"pool.ntp.org", "pool.ntp.org", 123},
      {"127.0.0.1:11123", "127.0.0.1", 11123},
      {"time.example:65535", "time.example", 65535},
      {"[::1]:4123", "::1", 4123},
      {"[::1]", "::1", 123},
      {"fe80::1", "fe80::1", 123},
  };
  // Without a port the result is 123. An IPv6 address needs brackets to carry a port, and they are
  // stripped from the host; in the bare "fe80::1" the last colon must not be taken for a port
  // separator.
  for (const Case& c : cases) {
    const auto server = Sntp::ParseServer(c.text);
    ASSERT_TRUE(server) << c.text;
    EXPECT_EQ(server->host, c.host) << c.text;
    EXPECT_EQ(server->port, c.port) << c.text;
  }
}

TEST(SntpServerSetting, RejectsMalformedText) {
  const char* bad[] = {"",         ":123",    "host:",  "host:0",     "host:65536",
                       "host:12a", "host:-1", "ho st",  "host\n",     "[::1",
                       "[::1]123", "[::1]:",  "[]:123", "host:123456"};
  // Ports must be whole decimal numbers from 1 to 65535, so "host:0" and "host:65536" fail on
  // either side of the range.
  for (const char* text : bad) {
    EXPECT_FALSE(Sntp::ParseServer(text)) << '"' << text << '"';
  }
}

TEST(SntpQuery, MalformedSettingFailsWithoutNetworkUse) {
  // The space makes the name malformed, and the error has to show the expected form.
  const SntpResult r = Sntp::Query("time server", 2.0);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("HOST[:PORT]"), std::string::npos) << r.error;
}

// ---- replies that must not be believed --------------------------------------

struct BadServerCase {
  const char* name;
  FakeNtpServer::Script script;
  // When true, the fake server answers from a different port than the one queried; the client has
  // to ignore such a reply and run into its bound.
  bool fromOtherPort;
  // A part of the error text that must appear, which proves that the intended check rejected the
  // reply and not another one.
  const char* errorMentions;
};

TEST(SntpQuery, UnusableRepliesFailWithinTheBound) {
  const BadServerCase cases[] = {
      {"silent server", [](const NtpRequest&) { return std::vector<NtpPacket>{}; }, false,
       "no answer"},
      {"origin is not our transmit stamp",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         // Bytes 24 to 31 hold the origin timestamp, where a server returns the client's transmit
         // stamp. Flipping the lowest bit of the last byte shows that the whole stamp is compared.
         p[31] ^= 0x01;
         return std::vector<NtpPacket>{p};
       },
       false, "origin timestamp differs"},
      {"reply shorter than 48 bytes",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         // One byte less than the fixed NTP header.
         p.resize(47);
         return std::vector<NtpPacket>{p};
       },
       false, "too short"},
      {"Kiss-o'-Death (stratum 0)",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         p[1] = 0;
         // With stratum 0 the reference id in bytes 12 to 15 is an ASCII code, which the error
         // text must repeat.
         p[12] = 'R', p[13] = 'A', p[14] = 'T', p[15] = 'E';
         return std::vector<NtpPacket>{p};
       },
       false, "Kiss-o'-Death RATE"},
      {"mode 3, a client echoing us",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         // The low three bits of byte 0 are the mode; the mask keeps the leap and version bits, so
         // only the mode is wrong. A server's reply has mode 4.
         p[0] = (p[0] & 0xF8) | 3;
         return std::vector<NtpPacket>{p};
       },
       false, "mode 3"},
      {"mode 5, a broadcast",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         p[0] = (p[0] & 0xF8) | 5;
         return std::vector<NtpPacket>{p};
       },
       false, "mode 5"},
      {"zero transmit timestamp",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         ntp_test::PutStamp(p, 40, 0);
         return std::vector<NtpPacket>{p};
       },
       false, "no transmit time"},
      {"server clock unsynchronised (leap alarm)",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         // The leap indicator is the top two bits of byte 0; both set (3) means the server's clock
         // is not synchronised.
         p[0] |= 0xC0;
         return std::vector<NtpPacket>{p};
       },
       false, "not synchronised"},
      {"good reply sent from another port",
       [](const NtpRequest& q) { return std::vector<NtpPacket>{GoodReply(q)}; }, true, "no answer"},
  };
  for (const BadServerCase& c : cases) {
    FakeNtpServer server(c.script, c.fromOtherPort);
    const TimedResult t = TimedQuery(server.address(), kBound);
    EXPECT_FALSE(t.result.ok) << c.name;
    // A failed query leaves the time at 0, so no rejected reading reaches the caller.
    EXPECT_EQ(t.result.unixMilliseconds, 0) << c.name;
    EXPECT_NE(t.result.error.find(c.errorMentions), std::string::npos)
        << c.name << ": " << t.result.error;
    EXPECT_LT(t.seconds, kBound + kSlack) << c.name;
    EXPECT_EQ(server.requests(), 1) << c.name << ": one request per query, no retries";
  }
}

// ---- replies that are believed ----------------------------------------------

TEST(SntpQuery, AcceptsAServerReplyEchoingOurStamp) {
  struct Case {
    const char* name;
    FakeNtpServer::Script script;
  } cases[] = {
      {"plain 48-byte reply",
       [](const NtpRequest& q) { return std::vector<NtpPacket>{GoodReply(q)}; }},
      {"reply with a 20-byte authenticator after the header",
       [](const NtpRequest& q) {
         NtpPacket p = GoodReply(q);
         // 68 bytes are the 48-byte header plus 20 more, which must be tolerated: longer than the
         // header is fine, shorter is not.
         p.resize(68, 0xAB);
         return std::vector<NtpPacket>{p};
       }},
      {"a stray reply first, then the real one",
       [](const NtpRequest& q) {
         NtpPacket stray = GoodReply(q);
         stray[30] ^= 0x40;
         // The stray packet carries a different time as well as a wrong origin, so accepting it by
         // mistake would show in unixMilliseconds. The client must keep listening after it instead
         // of failing at once.
         ntp_test::PutStamp(stray, 40, 0x0123'4567'89AB'CDEFull);
         return std::vector<NtpPacket>{stray, GoodReply(q)};
       }},
  };
  for (const Case& c : cases) {
    FakeNtpServer server(c.script);
    const SntpResult r = Sntp::Query(server.address(), 2.0);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.unixMilliseconds, kServerUnixMs) << c.name;
    EXPECT_TRUE(r.error.empty()) << c.name;
  }
}

TEST(SntpQuery, RequestIsAClientPacketWithOurOwnTransmitStamp) {
  NtpRequest seen{};
  FakeNtpServer server([&](const NtpRequest& q) {
    // Copied before the reply is built, so a successful query implies that the request has been
    // captured.
    seen = q;
    return std::vector<NtpPacket>{GoodReply(q)};
  });
  ASSERT_TRUE(Sntp::Query(server.address(), 2.0).ok);
  // 0x1B is 00 011 011 in binary: no leap warning, version 3, mode 3 (client).
  EXPECT_EQ(seen[0], 0x1B);
  for (int i = 1; i < 40; ++i) EXPECT_EQ(seen[i], 0) << "byte " << i;
  const uint64_t stamp = ntp_test::GetStamp(seen.data() + 40);
  // The upper 32 bits of the stamp are seconds since 1900; subtracting the epoch offset makes them
  // comparable with the Unix clock.
  const int64_t stampUnixS = static_cast<int64_t>(stamp >> 32) - Sntp::kNtpToUnixSeconds;
  EXPECT_NEAR(static_cast<double>(stampUnixS), NowUnixMs() / 1000.0, 5.0)
      << "the transmit stamp carries the device time";
}

// ---- the peer is missing ----------------------------------------------------

TEST(SntpQuery, ClosedPortFailsWithoutWaitingOutTheBound) {
  int closedPort;
  {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Binding to port 0 lets the kernel pick a free port, which getsockname() reads back. Closing
    // the socket then leaves a port number on which nothing should be listening.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    closedPort = ntohs(a.sin_port);
    close(fd);
  }
  const TimedResult t = TimedQuery("127.0.0.1:" + std::to_string(closedPort), 5.0);
  EXPECT_FALSE(t.result.ok);
  EXPECT_NE(t.result.error.find("no time server"), std::string::npos) << t.result.error;
  // The bound is 5 s, so ending below 2.5 s can only mean that the refusal itself was noticed.
  EXPECT_LT(t.seconds, 2.5) << "a refused port is reported at once, not after the bound";
}

TEST(SntpQuery, NameLookupCountsAgainstTheBound) {
  // The reserved .invalid domain never resolves; with an unreachable resolver
  // the lookup itself would hang, and the bound must still hold.
  const TimedResult t = TimedQuery("coaster-time.invalid", 0.5);
  EXPECT_FALSE(t.result.ok);
  EXPECT_NE(t.result.error.find("name lookup"), std::string::npos) << t.result.error;
  EXPECT_LT(t.seconds, 0.5 + kSlack);
}

// ---- a real NTP server ------------------------------------------------------

TEST(SntpQuery, ReadsTheTimeFromChronyOnLoopback) {
  ChronyServer chrony;
  // A machine without chrony skips the test, but an available chrony that does not start fails it.
  if (!chrony.available()) GTEST_SKIP() << chrony.why();
  ASSERT_TRUE(chrony.Start()) << chrony.why();
  const SntpResult r = Sntp::Query(chrony.address(), 2.0);
  ASSERT_TRUE(r.ok) << r.error;
  // chronyd serves this machine's own clock.
  EXPECT_NEAR(static_cast<double>(r.unixMilliseconds), static_cast<double>(NowUnixMs()), 5000.0);
}
