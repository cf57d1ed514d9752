/*
 * Binds a UDP socket on loopback and answers datagrams from a worker thread until destruction. The
 * owner's thread and the worker share the clock and the stop flag as atomics, while the socket is
 * set up before the worker starts. If setup fails, no thread runs and the address stays empty.
 */
#include "FakeClockServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace {

// Seconds from 1900-01-01 (the NTP era) to 1970-01-01.
constexpr std::uint64_t kNtpToUnix = 2'208'988'800ULL;

}  // namespace

FakeClockServer::FakeClockServer(std::int64_t secondsPerRequest) : step_(secondsPerRequest) {
  fd_ = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd_ < 0) return;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Port 0 lets the kernel pick a free port, which getsockname reads back.
  if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    close(fd_);
    fd_ = -1;
    return;
  }
  port_ = ntohs(a.sin_port);
  worker_ = std::thread([this] { Serve(); });
}

FakeClockServer::~FakeClockServer() {
  stop_ = true;
  // Serve still uses the descriptor, so join before closing; its 20 ms poll timeout lets an idle
  // worker notice the flag.
  if (worker_.joinable()) worker_.join();
  if (fd_ >= 0) close(fd_);
}

std::string FakeClockServer::address() const {
  return fd_ < 0 ? "" : "127.0.0.1:" + std::to_string(port_);
}

void FakeClockServer::StartDayAt(std::int64_t unixSeconds) { now_ = unixSeconds; }

void FakeClockServer::Serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    std::array<std::uint8_t, 48> packet{};
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    if (recvfrom(fd_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen) <= 0) continue;
    // fetch_add returns the old value: from 1000 with a step of 150, replies carry 1000, then
    // 1150.
    const std::uint64_t seconds = static_cast<std::uint64_t>(now_.fetch_add(step_)) + kNtpToUnix;
    std::array<std::uint8_t, 48> reply{};
    reply[0] = (4 << 3) | 4;  // version 4, server
    reply[1] = 2;             // stratum
    // The origin echoes the request's transmit time: the game checks it.
    for (int i = 0; i < 8; ++i) reply[24 + i] = packet[40 + i];
    // Big-endian whole seconds; the fraction in bytes 44 to 47 stays zero.
    for (int i = 0; i < 4; ++i) reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
    sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
  }
}
