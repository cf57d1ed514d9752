#pragma once
// One bounded network time query (SNTP client, RFC 4330 / RFC 5905 client
// checks). The whole query - name lookup, send, wait for the reply - takes at
// most the given time-out; the caller's thread blocks for that long at worst.
//
// A reply is believed only when it comes from the address asked (the socket
// is connected), is at least 48 bytes, is a server reply (mode 4), is not a
// Kiss-o'-Death (stratum 0), echoes our own transmit timestamp as its origin
// timestamp and carries a non-zero transmit timestamp. Replies that fail the
// size or origin check are dropped and the wait goes on (they may be forged
// or stale); a reply that passes them but is unusable ends the query.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SntpResult {
  // True when a reply passed every check.
  bool ok = false;
  // The server's transmit time, milliseconds since 1970-01-01 00:00:00 UTC; 0 unless ok.
  std::int64_t unixMilliseconds = 0;
  // Why the query failed, for the log; empty when ok.
  std::string error;
};

struct SntpServer {
  // Host name or address literal (IPv6 without the brackets).
  std::string host;
  // UDP port, default 123.
  std::uint16_t port = 123;
};

class Sntp {
 public:
  static constexpr std::uint16_t kDefaultPort = 123;
  // Size of the request and of the smallest reply accepted, bytes.
  static constexpr int kPacketBytes = 48;
  // Seconds from 1900-01-01 (NTP era 0) to 1970-01-01.
  static constexpr std::int64_t kNtpToUnixSeconds = 2'208'988'800LL;

  // "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT". Empty when the text is not
  // such a form (empty host, white space or control characters, port not 1-65535).
  static std::optional<SntpServer> ParseServer(std::string_view text);

  // Asks `server` (the HOST[:PORT] text above) for the time, waiting at most
  // timeoutSeconds in total. A time-out that is not a positive finite number
  // is a caller fault: it asserts and the query fails.
  static SntpResult Query(std::string_view server, double timeoutSeconds);

  // An NTP timestamp (seconds and 1/2^32 fractions since 1900) as Unix
  // milliseconds, fraction truncated. The 32-bit seconds field wraps in
  // 2036: a value with its top bit set is taken as 1968-2036 (era 0), one
  // with the top bit clear as 2036-2104 (era 1).
  static std::int64_t NtpToUnixMilliseconds(std::uint32_t seconds, std::uint32_t fraction);
};

}  // namespace engine
