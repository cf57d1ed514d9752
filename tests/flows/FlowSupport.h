#pragma once
// Runs the coaster binary as a player or a tool would, and reads what it says.
#include <sys/wait.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct RunResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : out) {
      if (c == '\n') {
        lines.push_back(cur);
        cur.clear();
      } else {
        cur.push_back(c);
      }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
  }
};

// A fresh, empty data folder, removed at the end of the test.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& name) {
    path = std::filesystem::temp_directory_path() /
           (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

// Runs `coaster ARGS` with standard input from `input`; env is prepended as VAR=value words.
inline RunResult RunCoaster(const std::string& args, const std::string& input = "", const std::string& env = "") {
  TempDir io("coaster-io");
  const auto in = io.path / "in.txt", out = io.path / "out.txt", err = io.path / "err.txt";
  std::ofstream(in) << input;
  const std::string cmd = env + (env.empty() ? "" : " ") + "'" + std::string(COASTER_BINARY) + "' " + args + " <'" +
                          in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}
