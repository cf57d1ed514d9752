/*
 * Start() binds the listener and runs Loop() on its own thread; Loop() hands each accepted
 * connection to Serve(), which reads the request, records it, looks up the answer and sends it.
 * The mutex guards the routes, the hit counts and the last request, which the test's thread and
 * the server's thread share. port() and url() are meaningful only after Start() has succeeded. An
 * object serves one run, because the stop flag is never set back.
 */
#pragma once
// A small HTTP/1.0 server on a free loopback port, for tests: fixed answers
// per path (status, body, an optional Location and a delay before the
// answer). One thread accepts and answers one connection at a time. It
// stands in for nginx where nginx is not installed, and serves the slow
// answers nginx cannot give.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class TinyHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string location;  // for 3xx
    double delaySeconds = 0;
  };

  TinyHttpServer() = default;
  TinyHttpServer(const TinyHttpServer&) = delete;
  TinyHttpServer& operator=(const TinyHttpServer&) = delete;
  ~TinyHttpServer() { Stop(); }

  // Replaces an earlier answer for the same path, and may be called while the server runs because
  // Serve() looks routes up under the same lock.
  void Route(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
  }

  bool Start() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The address has port 0, so the kernel chooses a free port and getsockname() reports which
    // one.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      close(listener_);
      listener_ = -1;
      return false;
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Loop(); });
    return true;
  }

  // May be called repeatedly, and before Start(). The thread is joined before the listener is
  // closed, so Loop() never polls a descriptor that has been closed or reused.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // How many requests asked for this path.
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  // The last request's header lines, as received.
  std::string lastRequest() {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }

 private:
  void Loop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The 50 ms limit lets the loop notice the stop flag when no client connects.
      if (poll(&p, 1, 50) <= 0) continue;
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      Serve(fd);
      close(fd);
    }
  }

  void Serve(int fd) {
    std::string request;
    char buf[2048];
    // Reads up to the blank line that ends the headers, with a size cap. A client that stays
    // silent for a second gets no answer, so it cannot block the single thread for good.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) return;
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    const size_t sp1 = request.find(' ');
    const size_t sp2 = request.find(' ', sp1 + 1);
    // For "GET /r1 HTTP/1.0" the spaces are at 3 and 7, which gives "/r1". A query string stays
    // part of the path and so of the route key.
    const std::string path = sp1 == std::string::npos ? "/" : request.substr(sp1 + 1, sp2 - sp1 - 1);
    Answer answer{404, "not found", "", 0};
    {
      std::lock_guard lock(mutex_);
      lastRequest_ = request;
      ++hits_[path];
      // The answer is copied so that the delay and the sending run without the lock. Unknown paths
      // keep the 404 but are counted too.
      if (auto it = routes_.find(path); it != routes_.end()) answer = it->second;
    }
    // Waits in 10 ms steps, so Stop() need not sit out a long delay.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(answer.delaySeconds);
    while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string head = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nContent-Type: application/json\r\n";
    if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
    head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::string all = head + answer.body;
    size_t sent = 0;
    while (sent < all.size()) {
      // MSG_NOSIGNAL turns a client that has hung up into an error return instead of a SIGPIPE
      // that would end the test process. send() may take only part of the data, hence the loop.
      const ssize_t n = send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Answer> routes_;
  std::string lastRequest_;
  std::map<std::string, int> hits_;
};
