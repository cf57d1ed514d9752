/*
 * Asks a network time server for the current time with one UDP request and returns it in Unix
 * milliseconds. Query splits the server text into host and port, sets one deadline, resolves the
 * host, opens a connected socket and lets Exchange send the request and wait. Each reply goes
 * through CheckReply, which accepts it, ignores it or gives up on the server. Errors travel back
 * as text in SntpResult, and the request is not repeated: a second attempt needs another Query.
 */
#include "platform/net/Sntp.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxHostLength = 253;
// Byte positions of two 64-bit stamps in the packet. A server copies the stamp the client wrote at
// 40 to position 24 of its reply, which is how CheckReply matches the two.
constexpr std::size_t kOriginOffset = 24;
constexpr std::size_t kTransmitOffset = 40;
constexpr std::uint8_t kClientRequestHeader = 0x1B;  // leap 0, version 3, mode 3 (client)
constexpr int kModeServer = 4;
constexpr int kLeapAlarm = 3;  // server clock not synchronised

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// Closes the socket on every path out of the query.
class UdpSocket {
 public:
  explicit UdpSocket(int fd) : fd_(fd) {}
  ~UdpSocket() {
    if (fd_ >= 0) close(fd_);
  }
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

SntpResult Fail(std::string why) {
  SntpResult r;
  r.error = std::move(why);
  return r;
}

std::uint64_t ReadBigEndian64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}

void WriteBigEndian64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 7; i >= 0; --i) {
    p[i] = static_cast<std::uint8_t>(v & 0xFF);
    v >>= 8;
  }
}

// Rounded down, and 0 once the deadline has passed: poll then returns at once, whereas a negative
// value would make it wait without limit.
int RemainingMilliseconds(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Our transmit timestamp: the current time in NTP form with a random
// fraction, so an off-path sender cannot guess the origin a reply must echo.
// It uses its own generator: the game's seedable Random must not be consumed
// by a network query, or runs with one seed would stop repeating.
std::uint64_t MakeTransmitStamp() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  const auto unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const auto ntpSeconds = static_cast<std::uint32_t>(unixSeconds + Sntp::kNtpToUnixSeconds);
  std::uint32_t fraction;
  {
    std::lock_guard lock(mutex);
    fraction = static_cast<std::uint32_t>(generator());
  }
  // Seconds go in the upper half, the fraction in the lower. Setting the lowest bit keeps the
  // stamp from being 0, so a reply with an empty origin field cannot match it.
  return (static_cast<std::uint64_t>(ntpSeconds) << 32) | (fraction | 1u);
}

// ---- name lookup ----------------------------------------------------------

bool CopyFirst(const addrinfo* list, Address& out) {
  if (list == nullptr || list->ai_addrlen > sizeof(out.storage)) return false;
  std::memcpy(&out.storage, list->ai_addr, list->ai_addrlen);
  out.length = list->ai_addrlen;
  return true;
}

// Returns getaddrinfo's code, with `out` filled only on 0. The port must already be digits
// (AI_NUMERICSERV), and the first address listed is taken, IPv4 or IPv6.
int LookUp(const std::string& host, const std::string& port, int extraFlags, Address& out) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  hints.ai_flags = AI_NUMERICSERV | extraFlags;
  addrinfo* list = nullptr;
  const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
  if (rc == 0 && !CopyFirst(list, out)) {
    freeaddrinfo(list);
    return EAI_NONAME;
  }
  if (list) freeaddrinfo(list);
  return rc;
}

// A lookup the caller may stop waiting for: the worker thread owns its share
// of the state and finishes on its own after a time-out.
struct PendingLookup {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  int rc = EAI_FAIL;
  Address address;
};

// getaddrinfo takes no time limit, so a real lookup runs on a detached thread while this one waits
// until the deadline. The success result carries no time; it only says that `out` is filled.
SntpResult ResolveWithin(const SntpServer& server, Clock::time_point deadline, Address& out) {
  const std::string port = std::to_string(server.port);
  // Address literals need no lookup and never block.
  if (LookUp(server.host, port, AI_NUMERICHOST, out) == 0) return SntpResult{true, 0, {}};

  auto pending = std::make_shared<PendingLookup>();
  try {
    std::thread([pending, host = server.host, port] {
      Address found;
      // Looked up before the lock is taken: the waiting side must get the mutex back to return at
      // the deadline, and a slow lookup under the lock would hold it up.
      const int rc = LookUp(host, port, 0, found);
      std::lock_guard lock(pending->mutex);
      pending->rc = rc;
      pending->address = found;
      pending->finished = true;
      pending->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return Fail("cannot start the name lookup of " + server.host);
  }
  std::unique_lock lock(pending->mutex);
  if (!pending->done.wait_until(lock, deadline, [&] { return pending->finished; })) {
    return Fail("name lookup of " + server.host + " timed out");
  }
  if (pending->rc != 0) {
    return Fail("name lookup of " + server.host + " failed: " + gai_strerror(pending->rc));
  }
  out = pending->address;
  return SntpResult{true, 0, {}};
}

// ---- reply checks ---------------------------------------------------------

// The four-letter code a Kiss-o'-Death carries, printable characters only.
std::string KissCode(const std::uint8_t* reply) {
  std::string code;
  // Bytes 12 to 15 hold the code, for example RATE; an unprintable byte becomes '?', so the text
  // is always four characters long.
  for (int i = 12; i < 16; ++i) {
    const char c = static_cast<char>(reply[i]);
    code += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return code;
}

enum class Verdict { Accept, Drop, Refuse };

// Drop: not an answer to our request, keep waiting. Refuse: the server's own
// answer, but it cannot be used.
Verdict CheckReply(const std::uint8_t* reply, long length, std::uint64_t ourStamp,
                   std::string& why) {
  // Length comes first, since the fields below are read without further bounds checks. The stamp
  // comes next, so that a stray datagram is dropped and cannot end the query with a Refuse.
  if (length < Sntp::kPacketBytes) {
    why = "reply too short (" + std::to_string(length) + " bytes)";
    return Verdict::Drop;
  }
  if (ReadBigEndian64(reply + kOriginOffset) != ourStamp) {
    why = "reply does not answer our request (origin timestamp differs)";
    return Verdict::Drop;
  }
  // The first byte packs leap (2 bits), version (3) and mode (3): 0xE4 is 11 100 100, so leap 3
  // and mode 4. The version is not checked.
  const int mode = reply[0] & 0x07;
  const int leap = reply[0] >> 6;
  const int stratum = reply[1];
  // The order decides the message: stratum 0 is tested before the leap alarm, so a refusal that
  // also has the alarm set still reports its code.
  if (mode != kModeServer) {
    why = "reply is not from a server (mode " + std::to_string(mode) + ")";
  } else if (stratum == 0) {
    why = "server refused the request (Kiss-o'-Death " + KissCode(reply) + ")";
  } else if (leap == kLeapAlarm) {
    why = "server clock is not synchronised";
  } else if (ReadBigEndian64(reply + kTransmitOffset) == 0) {
    why = "reply carries no transmit time";
  } else {
    return Verdict::Accept;
  }
  return Verdict::Refuse;
}

// ---- the exchange ---------------------------------------------------------

SntpResult Exchange(int fd, const std::string& serverText, Clock::time_point deadline,
                    double timeoutSeconds) {
  std::array<std::uint8_t, Sntp::kPacketBytes> request{};
  request[0] = kClientRequestHeader;
  const std::uint64_t ourStamp = MakeTransmitStamp();
  WriteBigEndian64(request.data() + kTransmitOffset, ourStamp);
  if (send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    return Fail("cannot send to " + serverText + ": " + std::strerror(errno));
  }

  std::string lastDropped;
  // recv cuts a longer datagram to 512 bytes, which is enough: the last field read is the 8 bytes
  // from position 40.
  std::array<std::uint8_t, 512> reply{};
  for (;;) {
    pollfd waitFor{fd, POLLIN, 0};
    // Recomputed on each pass, so dropped datagrams and interrupted waits use up the same deadline
    // instead of starting it afresh.
    const int ready = poll(&waitFor, 1, RemainingMilliseconds(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0)
      return Fail(std::string("waiting for the reply failed: ") + std::strerror(errno));
    if (ready == 0) {
      std::ostringstream why;
      why << "no answer from " << serverText << " within " << timeoutSeconds << " s";
      if (!lastDropped.empty()) why << " (ignored: " << lastDropped << ")";
      return Fail(why.str());
    }
    const ssize_t got = recv(fd, reply.data(), reply.size(), 0);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      // On a connected UDP socket a port-unreachable notice shows up as an error here, so a
      // missing server can be reported before the deadline.
      return Fail("no time server at " + serverText + ": " + std::strerror(errno));
    }
    std::string why;
    switch (CheckReply(reply.data(), got, ourStamp, why)) {
      case Verdict::Accept: {
        const std::uint64_t stamp = ReadBigEndian64(reply.data() + kTransmitOffset);
        SntpResult ok;
        ok.ok = true;
        ok.unixMilliseconds = Sntp::NtpToUnixMilliseconds(static_cast<std::uint32_t>(stamp >> 32),
                                                          static_cast<std::uint32_t>(stamp));
        return ok;
      }
      case Verdict::Drop:
        lastDropped = why;
        break;
      case Verdict::Refuse:
        return Fail(serverText + ": " + why);
    }
  }
}

bool IsHostCharacter(char c) { return c > 0x20 && c < 0x7F && c != '[' && c != ']'; }

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  // Five digits at most keep the value at 99999 or below, so it cannot overflow before the range
  // test; "00123" reads as 123, and 0 is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

// "host:1123" gives that port, "[::1]:1123" gives the host ::1, and "::1" is taken whole. "host:"
// is refused for its empty port and "[]" for its empty host. Without a port, the one SntpServer
// starts with stays.
std::optional<SntpServer> Sntp::ParseServer(std::string_view text) {
  SntpServer server;
  std::string_view host = text;
  std::string_view portText;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      portText = rest.substr(1);
      if (portText.empty()) return std::nullopt;
    }
  } else if (const auto colon = text.find(':');
             colon != std::string_view::npos &&
             text.find(':', colon + 1) == std::string_view::npos) {
    host = text.substr(0, colon);
    portText = text.substr(colon + 1);
    if (portText.empty()) return std::nullopt;
  }
  // More than one colon without brackets: a bare IPv6 literal on the default port.
  if (host.empty() || host.size() > kMaxHostLength) return std::nullopt;
  for (char c : host) {
    if (!IsHostCharacter(c)) return std::nullopt;
  }
  if (!portText.empty()) {
    const auto port = ParsePort(portText);
    if (!port) return std::nullopt;
    server.port = *port;
  }
  server.host = std::string(host);
  return server;
}

SntpResult Sntp::Query(std::string_view serverText, double timeoutSeconds) {
  // NaN and infinity fail here too. Builds with asserts stop at the next line; with NDEBUG the
  // caller gets an error result.
  const bool timeoutUsable = std::isfinite(timeoutSeconds) && timeoutSeconds > 0;
  assert(timeoutUsable && "Sntp::Query needs a positive finite time-out; clamp the setting first");
  if (!timeoutUsable) return Fail("time-out is not a positive number of seconds");

  const std::string shown(serverText);
  const auto server = ParseServer(serverText);
  if (!server) return Fail("time server \"" + shown + "\" is not HOST[:PORT]");

  // Lookup and exchange share this deadline: with 2 s, a lookup of 1.5 s leaves 0.5 s for the
  // reply.
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  Address address;
  if (SntpResult resolved = ResolveWithin(*server, deadline, address); !resolved.ok) {
    return resolved;
  }
  UdpSocket socket(::socket(address.storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
  if (socket.fd() < 0)
    return Fail(std::string("cannot open a UDP socket: ") + std::strerror(errno));
  // Connected, so the kernel passes on only datagrams from the address asked.
  if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) !=
      0) {
    return Fail("cannot reach " + shown + ": " + std::strerror(errno));
  }
  return Exchange(socket.fd(), shown, deadline, timeoutSeconds);
}

std::int64_t Sntp::NtpToUnixMilliseconds(std::uint32_t seconds, std::uint32_t fraction) {
  constexpr std::uint32_t kEraBit = 0x8000'0000u;
  std::uint64_t sinceEra0 = seconds;
  // Seconds with the top bit set belong to era 0, the others to the next one, so 0 stands for
  // 4294967296. Each 32-bit value thus has one meaning within a span of 2^32 s.
  if ((seconds & kEraBit) == 0) sinceEra0 += std::uint64_t{1} << 32;
  const auto wholeMs = static_cast<std::int64_t>(sinceEra0) * 1000;
  // Half a second, 0x80000000, gives 2147483648 * 1000 >> 32 = 500. The 64-bit product cannot
  // overflow, and even the largest fraction gives 999, never a full second.
  const auto fractionMs = static_cast<std::int64_t>((std::uint64_t{fraction} * 1000) >> 32);
  return wholeMs + fractionMs - kNtpToUnixSeconds * 1000;
}

}  // namespace engine
