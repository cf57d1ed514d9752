#pragma once
// A scripted UDP peer on loopback standing in for a time server that
// misbehaves. For each request it receives it sends the datagrams the
// script returns (none at all for a server that stays silent), from its own
// port or, when asked, from a second socket on another port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using NtpPacket = std::vector<std::uint8_t>;
using NtpRequest = std::array<std::uint8_t, 48>;

namespace ntp_test {

inline void PutStamp(NtpPacket& p, std::size_t at, std::uint64_t stamp) {
  for (int i = 7; i >= 0; --i) {
    p[at + i] = static_cast<std::uint8_t>(stamp & 0xFF);
    stamp >>= 8;
  }
}

inline std::uint64_t GetStamp(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}

// 2026-12-23 04:26:40.500 UTC in NTP form.
constexpr std::uint64_t kServerStamp = (std::uint64_t{4'006'988'800u} << 32) | 0x8000'0000u;
constexpr std::int64_t kServerUnixMs = 1'798'000'000'500LL;

// A well-formed server reply to `request`: version 4, mode 4, stratum 2,
// origin = the request's transmit timestamp, transmit = kServerStamp.
inline NtpPacket GoodReply(const NtpRequest& request) {
  NtpPacket p(48, 0);
  p[0] = (0 << 6) | (4 << 3) | 4;
  p[1] = 2;
  PutStamp(p, 24, GetStamp(request.data() + 40));
  PutStamp(p, 32, kServerStamp);
  PutStamp(p, 40, kServerStamp);
  return p;
}

}  // namespace ntp_test

class FakeNtpServer {
 public:
  using Script = std::function<std::vector<NtpPacket>(const NtpRequest&)>;

  explicit FakeNtpServer(Script script, bool replyFromOtherPort = false)
      : script_(std::move(script)) {
    fd_ = BoundSocket(&port_);
    if (replyFromOtherPort) otherFd_ = BoundSocket(nullptr);
    worker_ = std::thread([this] { Serve(); });
  }
  ~FakeNtpServer() {
    stop_ = true;
    worker_.join();
    close(fd_);
    if (otherFd_ >= 0) close(otherFd_);
  }
  FakeNtpServer(const FakeNtpServer&) = delete;
  FakeNtpServer& operator=(const FakeNtpServer&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_; }

 private:
  static int BoundSocket(int* port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    if (port) *port = ntohs(a.sin_port);
    return fd;
  }

  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      NtpRequest request{};
      sockaddr_in from{};
      socklen_t fromLen = sizeof from;
      const ssize_t got = recvfrom(fd_, request.data(), request.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLen);
      if (got <= 0) continue;
      ++requests_;
      const int sender = otherFd_ >= 0 ? otherFd_ : fd_;
      for (const NtpPacket& reply : script_(request)) {
        sendto(sender, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
      }
    }
  }

  Script script_;
  int fd_ = -1;
  int otherFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread worker_;
};
