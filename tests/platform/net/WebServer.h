#pragma once
// A real web server for integration tests: nginx from Debian on a free
// loopback port, with its own configuration, document folder and log in a
// temporary folder, stopped by its process id when the object goes. Where
// nginx is not installed the test's own TinyHttpServer serves the same
// paths. Paths:
//   /NAME            a file Put() before Start
//   /r1 ... /r4      redirects: /rN leads to /r(N-1), /r1 to /config.json
//   /ftp             a redirect to an ftp:// address
//
//   WebServer web;
//   web.Put("config.json", R"({"BannerAd": false})");
//   ASSERT_TRUE(web.Start()) << web.why();
//   Http::Fetch({.url = web.url("/config.json")});
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SpawnLogged.h"
#include "TinyHttpServer.h"
#include "platform/net/Http.h"

class WebServer {
 public:
  static constexpr const char* kNginx = "/usr/sbin/nginx";

  WebServer() = default;
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;
  ~WebServer() { Stop(); }

  static bool NginxInstalled() { return access(kNginx, X_OK) == 0; }
  bool usingNginx() const { return pid_ > 0; }

  // A file served at /NAME (NAME may hold folders); "@BASE@" in it becomes the
  // server's address (nginx only).
  void Put(const std::string& name, const std::string& body) { files_[name] = body; }
  // A file served at a crawl (1 byte per second): a server slower than any time-out.
  void PutSlow(const std::string& name, const std::string& body) {
    files_[name] = body;
    slow_.push_back(name);
  }

  bool Start() {
    if (NginxInstalled()) {
      for (int attempt = 0; attempt < 3; ++attempt) {
        if (StartNginx()) return true;
        Stop();
      }
      return false;
    }
    for (const auto& [name, body] : files_) tiny_.Route("/" + name, {200, body, "", 0});
    for (const auto& name : slow_) tiny_.Route("/" + name, {200, files_[name], "", 60});
    tiny_.Route("/r1", {302, "", "/config.json", 0});
    for (int n = 2; n <= 4; ++n) tiny_.Route("/r" + std::to_string(n), {302, "", "/r" + std::to_string(n - 1), 0});
    tiny_.Route("/ftp", {302, "", "ftp://127.0.0.1/config.json", 0});
    if (!tiny_.Start()) {
      why_ = "cannot start the test's own web server";
      return false;
    }
    port_ = tiny_.port();
    return true;
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    tiny_.Stop();
    if (!folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
      folder_.clear();
    }
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  const std::string& why() const { return why_; }

 private:
  static int FreeTcpPort() {
    TinyHttpServer probe;
    if (!probe.Start()) return -1;
    const int port = probe.port();
    probe.Stop();
    return port;
  }

  bool StartNginx() {
    port_ = FreeTcpPort();
    std::string pattern = (std::filesystem::temp_directory_path() / "coaster-nginx-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (port_ <= 0 || mkdtemp(buf.data()) == nullptr) {
      why_ = "no free port or temporary folder for nginx";
      return false;
    }
    folder_ = buf.data();
    std::filesystem::create_directories(folder_ + "/www");
    std::filesystem::create_directories(folder_ + "/tmp");
    for (const auto& [name, body] : files_) {
      const std::filesystem::path file = folder_ + "/www/" + name;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << WithBase(body);
    }
    WriteConfig();
    const std::string conf = folder_ + "/nginx.conf";
    const std::string log = folder_ + "/stderr.log";
    std::vector<std::string> args = {kNginx, "-p", folder_, "-c", conf, "-e", folder_ + "/error.log"};
    pid_ = SpawnLogged(kNginx, std::move(args), log);
    if (pid_ < 0) {
      why_ = "cannot start nginx";
      return false;
    }
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        why_ = "nginx exited at start-up: " + Read(folder_ + "/error.log") + Read(log);
        return false;
      }
      const auto r = engine::Http::Fetch({.url = url("/"), .headers = {}, .connectTimeoutSeconds = 0.2, .totalTimeoutSeconds = 0.5});
      if (r.status != engine::HttpStatus::CouldNotConnect && r.status != engine::HttpStatus::TimedOut) return true;
      usleep(50 * 1000);
    }
    why_ = "nginx did not answer on port " + std::to_string(port_) + ": " + Read(folder_ + "/error.log");
    return false;
  }

  void WriteConfig() {
    const std::string t = folder_ + "/tmp";
    std::ofstream conf(folder_ + "/nginx.conf");
    conf << "daemon off;\nmaster_process off;\nworker_processes 1;\npid " << folder_ << "/nginx.pid;\n"
         << "error_log " << folder_ << "/error.log;\n"
         << "events { worker_connections 32; }\n"
         << "http {\n  access_log off;\n"
         << "  client_body_temp_path " << t << ";\n  proxy_temp_path " << t << ";\n  fastcgi_temp_path " << t
         << ";\n  uwsgi_temp_path " << t << ";\n  scgi_temp_path " << t << ";\n"
         << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << folder_ << "/www;\n"
         << "    default_type application/json;\n"
         << "    location = /r1 { return 302 /config.json; }\n"
         << "    location = /r2 { return 302 /r1; }\n"
         << "    location = /r3 { return 302 /r2; }\n"
         << "    location = /r4 { return 302 /r3; }\n"
         << "    location = /ftp { return 302 ftp://127.0.0.1/config.json; }\n";
    for (const auto& name : slow_) conf << "    location = /" << name << " { limit_rate 1; }\n";
    conf
         << "  }\n}\n";
  }

  // "@BASE@" in a served file stands for this server's address (known once the port is).
  std::string WithBase(std::string body) const {
    const std::string base = url("");
    for (size_t at = body.find("@BASE@"); at != std::string::npos; at = body.find("@BASE@", at + base.size()))
      body.replace(at, 6, base);
    return body;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::map<std::string, std::string> files_;
  std::vector<std::string> slow_;
  TinyHttpServer tiny_;
  pid_t pid_ = -1;
  int port_ = -1;
  std::string folder_;
  std::string why_;
};
