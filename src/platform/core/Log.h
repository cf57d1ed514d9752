#pragma once
// The game's one logger (standard error). Pieces are streamed together:
//   Log::Info("loaded ", name, " in ", ms, " ms");
// Never log a secret.
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  enum class Level { Debug, Info, Warn, Error, Off };
  static void SetLevel(Level level);
  static Level level();

  template <class... Args>
  static void Debug(const Args&... a) { Write(Level::Debug, a...); }
  template <class... Args>
  static void Info(const Args&... a) { Write(Level::Info, a...); }
  template <class... Args>
  static void Warn(const Args&... a) { Write(Level::Warn, a...); }
  template <class... Args>
  static void Error(const Args&... a) { Write(Level::Error, a...); }

  static void Emit(Level level, std::string_view message);

 private:
  template <class... Args>
  static void Write(Level lv, const Args&... a) {
    if (lv < level()) return;
    std::ostringstream os;
    (os << ... << a);
    Emit(lv, os.str());
  }
};

}  // namespace engine
