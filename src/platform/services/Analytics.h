#pragma once
// The analytics service: named events appended as JSON lines
// {"name", "time" (Unix seconds), "session"} to analytics.jsonl in the data
// folder. Nothing is written before Start; the session is a random id made
// once per run. A file that cannot be written is logged once and the game
// goes on.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Where the file goes (the data folder); set by the app at start-up.
  static void SetFolder(const std::string& folder);
  static const std::string& folder();

  // Checks that the file can be written; `done(ok)` runs on the main thread.
  // Events are written only once this has succeeded.
  static void CheckAndFixDependencies(std::function<void(bool ok)> done = {});
  static bool started();
  // Appends one event; dropped (with a debug line) before the start.
  static void LogEvent(std::string_view name);
  static const std::string& session();

  // Forgets the start (tests).
  static void Reset();
};

}  // namespace engine
