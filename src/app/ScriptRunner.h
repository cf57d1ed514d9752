#pragma once
// The line-based automation script: one command per line, '#' starts a
// comment. Every `print` writes exactly one line to standard output; errors go
// to standard error with the line number and make the run fail.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace app {

class AdsPlayer;
class Autoplay;
class Game;

class ScriptRunner {
 public:
  // Limits of the numbers a script takes; every number must also be finite.
  // A bad number fails its line: nothing runs as a silent no-op.
  static constexpr double kMostSeconds = 86400;      // wait, until time-out: one day of game time
  static constexpr double kMostFrames = 10000000;    // frames
  static constexpr double kMostCanvas = 100000;      // tap and drag points, canvas units
  static constexpr double kMostDragSeconds = 600;    // drag
  // A command gets its words after the command name; it returns "" on
  // success or an error message.
  using Command = std::function<std::string(const std::vector<std::string>& args)>;
  // A condition for `until`: true when it holds; sets error for a bad argument.
  using Condition = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
  // A `print` subject: returns the one line to print (without newline), or
  // sets error.
  using Printer = std::function<std::string(const std::vector<std::string>& args, std::string& error)>;

  ScriptRunner(Game& game, std::ostream& out, std::ostream& err);
  ~ScriptRunner();

  void AddCommand(const std::string& name, Command fn) { commands_[name] = std::move(fn); }
  void AddCondition(const std::string& name, Condition fn) { conditions_[name] = std::move(fn); }
  void AddPrinter(const std::string& name, Printer fn) { printers_[name] = std::move(fn); }
  // Finds the screen point (canvas units) of a UI object by its path, for `tap PATH`.
  void SetTapPathResolver(std::function<bool(const std::string& path, engine::Vec2& canvasPoint)> fn) {
    tapPath_ = std::move(fn);
  }

  // Runs every line; returns the exit status (0 when every line succeeded).
  int Run(std::istream& script);
  // Runs one line (1-based number for messages); false on error.
  bool RunLine(const std::string& line, int lineNumber);
  bool quitRequested() const { return quit_; }

  // Runs frames of the game's fixed frame time for `seconds` of game time.
  void RunSeconds(double seconds);
  void RunFrames(long frames);

 private:
  void AddBuiltins();
  std::string Until(const std::vector<std::string>& args);
  std::string WaitForInput();

  Game& game_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  std::map<std::string, Condition> conditions_;
  std::map<std::string, Printer> printers_;
  std::function<bool(const std::string&, engine::Vec2&)> tapPath_;
  std::unique_ptr<Autoplay> bot_;
  std::unique_ptr<AdsPlayer> ads_;
  bool quit_ = false;
};

// Splits a script line into words; "double quotes" keep spaces together.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace app
