/*
 * Appends named events to a text file, one JSON object per line. The folder has to be set before
 * CheckAndFixDependencies, which tries the file and decides whether LogEvent writes or drops. All
 * calls share one process-wide state.
 */
#include "platform/services/Analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace engine {
namespace {

struct AnalyticsState {
  std::string folder;
  std::string session;
  bool started = false;
  bool warned = false;
};

// Built on the first call, so it is ready however early another part of the program asks.
AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

std::string FilePath() { return (std::filesystem::path(State().folder) / Analytics::kFileName).string(); }

}  // namespace

void Analytics::SetFolder(const std::string& folder) { State().folder = folder; }
const std::string& Analytics::folder() { return State().folder; }
bool Analytics::started() { return State().started; }

// Made on first request: 16 hex digits of four random bits each. Reset leaves it alone, so a
// restart of the service keeps the session.
const std::string& Analytics::session() {
  AnalyticsState& s = State();
  if (s.session.empty()) {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) s.session.push_back(kHex[device() & 15u]);
  }
  return s.session;
}

void Analytics::CheckAndFixDependencies(std::function<void(bool)> done) {
  AnalyticsState& s = State();
  bool ok = !s.folder.empty();
  if (ok) {
    // Append mode creates a missing file and keeps the lines of an existing one.
    std::ofstream out(FilePath(), std::ios::app);
    ok = static_cast<bool>(out);
  }
  if (!ok) Log::Warn("analytics: cannot write ", s.folder.empty() ? std::string("(no data folder)") : FilePath());
  s.started = ok;
  MainThreadQueue::Post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void Analytics::LogEvent(std::string_view name) {
  AnalyticsState& s = State();
  if (!s.started) {
    Log::Debug("analytics: not started; event ", name, " dropped");
    return;
  }
  const double unix = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const nlohmann::json line{{"name", name}, {"time", unix}, {"session", session()}};
  std::ofstream out(FilePath(), std::ios::app);
  out << line.dump() << "\n";
  // Only the first failure is logged, or each event would repeat the warning; Reset arms it again.
  if (!out && !s.warned) {
    s.warned = true;
    Log::Warn("analytics: cannot write ", FilePath());
  }
}

void Analytics::Reset() {
  AnalyticsState& s = State();
  s.started = false;
  s.warned = false;
}

}  // namespace engine
