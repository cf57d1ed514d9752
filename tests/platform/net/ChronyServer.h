#pragma once
// A real NTP server for integration tests: chronyd serving its own clock on a
// free loopback port, without touching the machine's clock. It lives in a
// temporary folder (configuration, pid file, log) and is stopped by its
// process id when the object goes.
//
//   ChronyServer chrony;
//   if (!chrony.available()) GTEST_SKIP() << chrony.why();
//   ASSERT_TRUE(chrony.Start()) << chrony.why();
//   Sntp::Query(chrony.address(), 2.0);
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SpawnLogged.h"
#include "platform/net/Sntp.h"

class ChronyServer {
 public:
  static constexpr const char* kBinary = "/usr/sbin/chronyd";
  // chronyd quits by itself after this many seconds, should a test die
  // before stopping it.
  static constexpr int kLifetimeSeconds = 120;

  ChronyServer() = default;
  ChronyServer(const ChronyServer&) = delete;
  ChronyServer& operator=(const ChronyServer&) = delete;
  ~ChronyServer() { Stop(); }

  bool available() {
    if (access(kBinary, X_OK) == 0) return true;
    why_ = std::string(kBinary) +
           " is not installed (Debian package chrony); skipping the real NTP server test";
    return false;
  }

  // Starts chronyd and waits until it answers a time query. Tries a few
  // ports, since a free port can be taken between the probe and the start.
  bool Start() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (StartOnce()) return true;
      Stop();
    }
    return false;
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (!folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
      folder_.clear();
    }
  }

  // "127.0.0.1:PORT", the form of the time_server setting.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  const std::string& why() const { return why_; }

 private:
  static int FreeUdpPort() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
      port = ntohs(a.sin_port);
    }
    close(fd);
    return port;
  }

  bool MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "coaster-chrony-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
      why_ = "cannot create a temporary folder for chronyd";
      return false;
    }
    folder_ = buf.data();
    return true;
  }

  void WriteConfig() {
    std::ofstream conf(folder_ + "/chrony.conf");
    conf << "port " << port_ << "\n"
         << "bindaddress 127.0.0.1\n"
         << "allow 127.0.0.1\n"
         << "local stratum 8\n"
         << "cmdport 0\n"
         << "pidfile " << folder_ << "/chronyd.pid\n"
         << "driftfile " << folder_ << "/drift\n";
  }

  bool Spawn() {
    const std::string conf = folder_ + "/chrony.conf";
    const std::string log = folder_ + "/chronyd.log";
    const std::string lifetime = std::to_string(kLifetimeSeconds);
    // -x: serve time, never adjust the machine's clock. -n: stay in the
    // foreground as our child. As root, keep root rather than switching to
    // the _chrony user, who could not use our private folder.
    std::vector<std::string> args = {kBinary, "-f", conf, "-x", "-n", "-l", log, "-t", lifetime};
    if (geteuid() == 0) {
      args.insert(args.end(), {"-u", "root"});
    } else {
      args.push_back("-U");
    }
    pid_ = SpawnLogged(kBinary, std::move(args), log);
    if (pid_ < 0) {
      why_ = "cannot start chronyd";
      return false;
    }
    return true;
  }

  bool WaitUntilServing() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < giveUp) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        why_ = "chronyd exited at start-up: " + ReadLog();
        return false;
      }
      if (engine::Sntp::Query(address(), 0.2).ok) return true;
    }
    why_ = "chronyd did not answer on " + address() + ": " + ReadLog();
    return false;
  }

  std::string ReadLog() const {
    std::ifstream in(folder_ + "/chronyd.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool StartOnce() {
    port_ = FreeUdpPort();
    if (port_ <= 0) {
      why_ = "no free loopback UDP port";
      return false;
    }
    if (!MakeFolder()) return false;
    WriteConfig();
    return Spawn() && WaitUntilServing();
  }

  pid_t pid_ = -1;
  int port_ = -1;
  std::string folder_;
  std::string why_;
};
