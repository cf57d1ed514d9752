/*
 * Drives the game from a script, where frames run only inside the commands that ask for them.
 * RunLine splits a line into words and looks the first one up in a table of functions; an empty
 * string back means success, and other text is reported and ends the run with status 1. The until
 * and print commands look their next word up in tables of their own, and callers can add to all
 * three. Gesture commands hand input to the game's driver and then run frames until it is idle.
 * Frames use the game's fixed frame time, and the loops stop once the game asks to quit.
 */
#include "app/ScriptRunner.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <istream>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/AdsPlayer.h"
#include "app/Autoplay.h"
#include "app/Game.h"
#include "app/MenuAutomation.h"
#include "menu/UiAddress.h"
#include "app/RaceReport.h"
#include "app/ReplayFile.h"
#include "app/ReplayRecorder.h"
#include "ads/AdsReport.h"
#include "popups/NotificationsReport.h"
#include "platform/core/Engine.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/UiPath.h"
#include "platform/storage/Prefs.h"
#include "profile/S_DateHandler.h"

namespace app {

using engine::Prefs;
using nlohmann::json;

// Quotes switch quoting on and off anywhere in a word, so a"b c"d is the one word "ab cd", and an
// unclosed quote runs to the end of the line. A carriage return counts as a space, which lets
// scripts with Windows line ends work.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  bool quoted = false, any = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      // Marks a word as begun even when nothing is between the quotes; without it an empty value,
      // as in set KEY string "", would vanish and the command would see too few words.
      any = true;
      continue;
    }
    if (!quoted && (ch == ' ' || ch == '\t' || ch == '\r')) {
      if (any) words.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur.push_back(ch);
    any = true;
  }
  if (any) words.push_back(cur);
  return words;
}

static bool ParseDouble(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  // The whole text must be used up, so "5s" fails. The last test is needed because strtod accepts
  // "inf" and "nan".
  return end && *end == '\0' && std::isfinite(v);
}

// A finite number from lo to hi; false (and nothing runs) otherwise.
static bool ParseInRange(const std::string& s, double lo, double hi, double& v) {
  return ParseDouble(s, v) && v >= lo && v <= hi;
}

static std::string Range(double lo, double hi) {
  auto text = [](double x) {
    std::string t = std::to_string(x);
    // std::to_string gives six decimals, so 600 arrives as "600.000000". The trim stops at the
    // point, which keeps the zeros of 600 itself, and the point is dropped after that.
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t;
  };
  return text(lo) + " to " + text(hi);
}

static std::string TypeName(const engine::Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // The demangled name is allocated with malloc, so the pointer releases it with free. If
  // demangling fails, the raw name is used.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && d ? d.get() : mangled;
  if (n.rfind("engine::", 0) == 0) n = n.substr(8);
  return n;
}

static json PrefValue(const std::string& key) {
  const std::string kind = Prefs::KindOf(key);
  if (kind == "int") return Prefs::GetInt(key);
  if (kind == "float") return Prefs::GetFloat(key);
  return Prefs::GetString(key);
}

static json Vec(const engine::Vec3& v) { return json::array({v.x, v.y, v.z}); }

ScriptRunner::ScriptRunner(Game& game, std::ostream& out, std::ostream& err)
    : game_(game), out_(out), err_(err) {
  // Built-ins go in first; a later command of the same name replaces the earlier one. Their
  // functions capture this object, so it must stay where it was built.
  AddBuiltins();
  AddMenuVerbs(*this);
  // The default resolver turns down objects that are inactive themselves or under an inactive
  // parent, and aims at the centre of the rest.
  tapPath_ = [](const std::string& path, engine::Vec2& canvasPoint) {
    engine::GameObject* go = engine::FindUiPath(path);
    if (!go || !go->activeInHierarchy()) return false;
    canvasPoint = engine::ScreenToCanvas(engine::UiCenterOnScreen(go));
    return true;
  };
}

// The autoplay callback captures this runner and would be left dangling in the game, which can
// outlive it.
ScriptRunner::~ScriptRunner() { game_.afterFrame = nullptr; }

void ScriptRunner::RunFrames(long frames) {
  for (long i = 0; i < frames && !game_.quitRequested(); ++i) game_.Frame(game_.options().dt);
}

void ScriptRunner::RunSeconds(double seconds) {
  // Rounds to the nearest frame, so a quotient slightly below a whole number does not lose one.
  RunFrames(std::lround(seconds / game_.options().dt));
}

// A quit command, a quitting game and the end of the script all give 0; only a failed line gives
// 1, and the lines after it do not run.
int ScriptRunner::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (!quit_ && !game_.quitRequested() && std::getline(script, line)) {
    ++number;
    if (!RunLine(line, number)) return 1;
  }
  return 0;
}

bool ScriptRunner::RunLine(const std::string& raw, int lineNumber) {
  // The comment is cut before quotes are read, so a '#' inside quotes starts a comment as well.
  const size_t hash = raw.find('#');
  const auto words = SplitWords(hash == std::string::npos ? raw : raw.substr(0, hash));
  if (words.empty()) return true;
  const std::vector<std::string> args(words.begin() + 1, words.end());
  auto it = commands_.find(words[0]);
  std::string error = it == commands_.end() ? "unknown command '" + words[0] + "'" : it->second(args);
  // Flushed after each command, so a reader on a pipe gets the results line by line, and before
  // any error is reported.
  out_.flush();
  if (!error.empty()) {
    err_ << "script line " << lineNumber << ": " << error << "\n";
    return false;
  }
  return true;
}

std::string ScriptRunner::WaitForInput() {
  // A gesture plays over frames; the command returns once its release has shown.
  // The longest gesture is a drag of kMostDragSeconds, then its release.
  const long most = std::lround(kMostDragSeconds / game_.options().dt) + 10;
  for (long i = 0; i < most && !game_.input().idle(); ++i) {
    // Quitting is no error here; the loop in Run sees it and ends the script.
    if (game_.quitRequested()) return "";
    game_.Frame(game_.options().dt);
  }
  return game_.input().idle() ? "" : "the gesture did not finish";
}

std::string ScriptRunner::Until(const std::vector<std::string>& args) {
  if (args.empty()) return "until needs a condition";
  auto it = conditions_.find(args[0]);
  if (it == conditions_.end()) return "unknown condition '" + args[0] + "'";
  // The last word is a time-out when the condition takes one more word than given.
  std::vector<std::string> condArgs(args.begin() + 1, args.end());
  double timeout = 600;
  // One word alone is always the condition's argument: "until active 5" looks for the path 5 with
  // the default 600 s, while "until active PATH 5" waits 5 s for PATH.
  if (condArgs.size() >= 2) {
    double t = 0;
    if (ParseDouble(condArgs.back(), t)) {
      if (t < 0 || t > kMostSeconds) return "until: the time-out must be seconds from " + Range(0, kMostSeconds);
      timeout = t;
      condArgs.pop_back();
    }
  }
  // Measured in frames of the fixed frame time, so a paused game cannot hang a script.
  const long maxFrames = std::lround(timeout / game_.options().dt);
  std::string error;
  for (long f = 0;; ++f) {
    // Tested before the first frame, so a condition that already holds costs no game time and a
    // time-out of 0 tests exactly once.
    if (it->second(condArgs, error)) return "";
    if (!error.empty()) return error;
    if (f >= maxFrames) return "until " + args[0] + ": still not true after " + std::to_string(timeout) + " s";
    if (game_.quitRequested()) return "the game quit while waiting";
    game_.Frame(game_.options().dt);
  }
}

void ScriptRunner::AddBuiltins() {
  AddCommand("load", [this](const auto& a) -> std::string {
    if (a.size() != 1) return "load needs a scene name";
    auto& scenes = game_.engine().scenes();
    if (!scenes.LoadScene(a[0])) return "no scene named '" + a[0] + "'";
    // Noted only after the scene was accepted, and before the frame runs, so the load line stands
    // ahead of the frame that carries out the switch.
    if (ReplayRecorder* recorder = game_.recorder()) recorder->NoteLoad(a[0]);
    // The switch happens at the end of the frame, as it does in play.
    RunFrames(1);
    return "";
  });
  AddCommand("wait", [this](const auto& a) -> std::string {
    double s = 0;
    if (a.size() != 1 || !ParseInRange(a[0], 0, kMostSeconds, s)) {
      return "wait needs seconds from " + Range(0, kMostSeconds);
    }
    // A positive wait that rounds to no frames is refused: at 0.02 s a frame, 0.005 s is a quarter
    // of a frame. A wait of 0 is accepted and runs nothing.
    if (s > 0 && std::lround(s / game_.options().dt) == 0) return "wait " + a[0] + " is shorter than one frame";
    RunSeconds(s);
    return "";
  });
  AddCommand("frames", [this](const auto& a) -> std::string {
    double n = 0;
    if (a.size() != 1 || !ParseInRange(a[0], 0, kMostFrames, n) || n != std::floor(n)) {
      return "frames needs a whole count from " + Range(0, kMostFrames);
    }
    RunFrames(static_cast<long>(n));
    return "";
  });
  AddCommand("set", [this](const auto& a) -> std::string {
    if (a.size() != 3) return "set needs KEY int|float|string VALUE";
    double v = 0;
    if (a[1] == "int") {
      // A double holds every 32-bit int exactly, so the range and whole-number tests are precise
      // and the cast below cannot overflow.
      if (!ParseInRange(a[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v) ||
          v != std::floor(v)) {
        return "not an int: " + a[2] + " (whole numbers from " +
               Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) + ")";
      }
      Prefs::SetInt(a[0], static_cast<int>(v));
    } else if (a[1] == "float") {
      const double most = std::numeric_limits<float>::max();
      if (!ParseInRange(a[2], -most, most, v)) return "not a float: " + a[2] + " (finite, at most 3.4e38 in size)";
      Prefs::SetFloat(a[0], static_cast<float>(v));
    } else if (a[1] == "string") {
      Prefs::SetString(a[0], a[2]);
    } else {
      return "set takes int, float or string, not '" + a[1] + "'";
    }
    if (ReplayRecorder* recorder = game_.recorder()) {
      const std::string& key = a[0];
      // Read back from Prefs so that the recording gets the stored value and not the script's
      // spelling: an int given as 1e2 is noted as 100.
      const std::string value = a[1] == "int"     ? std::to_string(Prefs::GetInt(key))
                                : a[1] == "float" ? ReplayNumber(Prefs::GetFloat(key))
                                                  : Prefs::GetString(key);
      recorder->NoteSetPref(key, a[1], value);
    }
    return "";
  });
  AddCommand("get", [this](const auto& a) -> std::string {
    if (a.size() != 1) return "get needs a key";
    // A missing key is a normal answer, printed as such, so a script can ask about it without
    // failing.
    if (!Prefs::HasKey(a[0])) {
      out_ << a[0] << "=<missing>\n";
    } else {
      const json v = PrefValue(a[0]);
      out_ << a[0] << "=" << (v.is_string() ? v.get<std::string>() : v.dump()) << "\n";
    }
    return "";
  });
  AddCommand("print", [this](const auto& a) -> std::string {
    if (a.empty()) return "print needs a subject";
    auto it = printers_.find(a[0]);
    if (it == printers_.end()) return "nothing to print named '" + a[0] + "'";
    std::string error;
    const std::string line = it->second(std::vector<std::string>(a.begin() + 1, a.end()), error);
    // The error is tested before anything is printed, so a failed print leaves no partial line on
    // the output.
    if (!error.empty()) return error;
    out_ << line << "\n";
    return "";
  });
  AddCommand("until", [this](const auto& a) { return Until(a); });
  AddCommand("quit", [this](const auto&) -> std::string {
    quit_ = true;
    return "";
  });
  AddCommand("screenshot", [this](const auto& a) -> std::string {
    if (a.size() != 1) return "screenshot needs a file name";
    if (!game_.screenshotHandler) return "screenshot needs a window or --offscreen";
    return game_.screenshotHandler(a[0]) ? "" : "could not write " + a[0];
  });

  // Takes a point, an @ name or a UI path. The @ form is tested before the path, which would
  // otherwise claim it, and a point with a bad or out-of-range number falls through to the usage
  // message.
  AddCommand("tap", [this](const auto& a) -> std::string {
    double x = 0, y = 0;
    if (a.size() == 2 && ParseInRange(a[0], -kMostCanvas, kMostCanvas, x) &&
        ParseInRange(a[1], -kMostCanvas, kMostCanvas, y)) {
      game_.input().Tap({static_cast<float>(x), static_cast<float>(y)});
    } else if (a.size() == 1 && !a[0].empty() && a[0][0] == '@') {
      engine::Vec2 p;
      std::string error;
      if (!::FindTaggedButton(a[0], p, error)) return error;
      game_.input().Tap(p);
    } else if (a.size() == 1 && tapPath_) {
      engine::Vec2 p;
      if (!tapPath_(a[0], p)) return "no active UI object at '" + a[0] + "'";
      game_.input().Tap(p);
    } else {
      return "tap needs X Y in canvas units, a UI path or @Class.Operation";
    }
    return WaitForInput();
  });
  AddCommand("drag", [this](const auto& a) -> std::string {
    double v[5];
    if (a.size() != 5) return "drag needs X0 Y0 X1 Y1 SECONDS";
    // All five numbers are checked before the gesture starts, so a bad one leaves the input
    // untouched.
    for (int i = 0; i < 4; ++i) {
      if (!ParseInRange(a[i], -kMostCanvas, kMostCanvas, v[i])) {
        return "drag needs canvas points from " + Range(-kMostCanvas, kMostCanvas) + ", not '" + a[i] + "'";
      }
    }
    if (!ParseInRange(a[4], 0, kMostDragSeconds, v[4])) {
      return "drag needs seconds from " + Range(0, kMostDragSeconds) + ", not '" + a[4] + "'";
    }
    game_.input().Drag({static_cast<float>(v[0]), static_cast<float>(v[1])},
                       {static_cast<float>(v[2]), static_cast<float>(v[3])}, static_cast<float>(v[4]));
    return WaitForInput();
  });
  AddCommand("autoplay", [this](const auto& a) -> std::string {
    const bool skilled = a.size() == 2 && a[0] == "skill";
    if (!skilled && (a.size() != 1 || (a[0] != "on" && a[0] != "off" && a[0] != "idle"))) {
      return "autoplay needs on, idle, off or skill S";
    }
    double skill = 1;
    if (skilled && !ParseInRange(a[1], 0, 1, skill)) return "autoplay skill needs a skill from 0 to 1, not '" + a[1] + "'";
    // The callback uses bot_, so it is removed before the bot is destroyed. This also makes a
    // second autoplay command replace the first.
    game_.afterFrame = nullptr;
    bot_.reset();
    if (a[0] == "off") return "";
    if (skilled) {
      bot_ = std::make_unique<Autoplay>(game_.input(), PlayerSkill::At(static_cast<float>(skill)), game_.options().seed);
    } else {
      bot_ = std::make_unique<Autoplay>(game_.input(), a[0] == "idle");
    }
    ads_ = std::make_unique<AdsPlayer>(game_.input());
    // The bot meets the consent form and the ads as a player would.
    game_.afterFrame = [this] {
      // The ads player goes first, and the bot acts only in frames where it reports that it did
      // nothing.
      if (!ads_->Step()) bot_->Step();
    };
    return "";
  });
  AddCommand("key", [this](const auto& a) -> std::string {
    if (a.size() != 1) return "key needs a key name";
    if (!engine::Input::IsKeyName(a[0])) return "no key named '" + a[0] + "' (" + engine::Input::KeyNamesText() + ")";
    game_.input().KeyPress(a[0]);
    return WaitForInput();
  });

  AddPrinter("race", [](const auto&, std::string& error) { return DescribeRaceJson(error); });
  // "over" holds for either LC or LF; the other names must match the current state exactly.
  AddCondition("state", [](const auto& a, std::string& error) {
    if (a.size() != 1) {
      error = "until state needs Init, GamePlay, LC, LF or over";
      return false;
    }
    const std::string s = RaceStateName();
    if (a[0] == "over") return s == "LC" || s == "LF";
    // An unknown name fails at once; a misspelled state would otherwise run frames until the
    // time-out.
    if (a[0] != "Init" && a[0] != "GamePlay" && a[0] != "LC" && a[0] != "LF") {
      error = "until state needs Init, GamePlay, LC, LF or over, not '" + a[0] + "'";
      return false;
    }
    return s == a[0];
  });
  AddPrinter("time", [](const auto&, std::string&) { return S_DateHandler::DescribeNowJson(); });
  AddPrinter("ads", [](const auto&, std::string&) { return DescribeAdsJson(); });
  AddPrinter("notifications", [](const auto&, std::string&) { return DescribeNotificationsJson(); });
  AddPrinter("prefs", [](const auto&, std::string&) {
    json j = json::object();
    for (const auto& k : Prefs::Keys()) j[k] = PrefValue(k);
    // Without an indent argument dump puts no line breaks in its text and escapes those inside
    // strings, which keeps the result to one line.
    return j.dump();
  });
  AddPrinter("scene", [this](const auto&, std::string&) {
    auto& scenes = game_.engine().scenes();
    auto& s = scenes.GetActiveScene();
    json roots = json::array();
    for (auto* r : s.rootObjects()) roots.push_back(r->name);
    // Objects kept across scene loads live in a scene of their own, so they are listed apart from
    // the active scene's roots.
    json kept = json::array();
    for (auto* r : scenes.persistent().rootObjects()) kept.push_back(r->name);
    return json{{"name", s.name()},      {"buildIndex", s.buildIndex()}, {"objects", s.objects().size()},
                {"roots", roots},        {"persistent", kept}}
        .dump();
  });
  AddPrinter("object", [](const auto& a, std::string& error) -> std::string {
    if (a.size() != 1) {
      error = "print object needs a path";
      return "";
    }
    engine::GameObject* go = engine::GameObject::Find(a[0]);
    if (!go) {
      error = "no active object at '" + a[0] + "'";
      return "";
    }
    json comps = json::array();
    for (const auto& c : go->components()) comps.push_back(TypeName(*c));
    json children = json::array();
    for (auto* t : go->transform().children()) children.push_back(t->gameObject().name);
    const auto& t = go->transform();
    return json{{"name", go->name},
                {"tag", go->tag},
                {"active", go->activeInHierarchy()},
                {"position", Vec(t.position())},
                {"rotation", Vec(t.eulerAngles())},
                {"scale", Vec(t.localScale())},
                {"components", comps},
                {"children", children}}
        .dump();
  });

  AddCondition("scene", [this](const auto& a, std::string& error) {
    if (a.size() != 1) {
      error = "until scene needs a scene name";
      return false;
    }
    return game_.engine().scenes().GetActiveScene().name() == a[0];
  });
  AddCondition("active", [](const auto& a, std::string& error) {
    if (a.size() != 1) {
      error = "until active needs a path";
      return false;
    }
    return engine::GameObject::Find(a[0]) != nullptr;
  });
  AddCondition("inactive", [](const auto& a, std::string& error) {
    if (a.size() != 1) {
      error = "until inactive needs a path";
      return false;
    }
    // The exact opposite of "active": a path where nothing was ever built also counts as inactive,
    // so a mistyped one holds at once.
    return engine::GameObject::Find(a[0]) == nullptr;
  });
}

}  // namespace app
