#pragma once
// A time server on loopback for the economy model: answers every SNTP
// request with the model's clock, which starts each day at the day's first
// moment and moves on by a fixed number of seconds at every request (the game
// asks once per scene it loads: a race and its hub, or a result's way home).
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class FakeClockServer {
 public:
  // secondsPerRequest: model time that passes between two scene loads.
  explicit FakeClockServer(std::int64_t secondsPerRequest);
  ~FakeClockServer();
  FakeClockServer(const FakeClockServer&) = delete;
  FakeClockServer& operator=(const FakeClockServer&) = delete;

  // "127.0.0.1:PORT" for the game's time_server setting; empty when no socket could be opened.
  std::string address() const;
  // The clock reads this Unix time at the next request.
  void StartDayAt(std::int64_t unixSeconds);

 private:
  void Serve();
  std::int64_t step_;
  std::atomic<std::int64_t> now_{0};
  std::atomic<bool> stop_{false};
  int fd_ = -1;
  int port_ = 0;
  std::thread worker_;
};
