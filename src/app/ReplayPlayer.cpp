/*
 * Plays a recorded run back through a Game and tells whether it went the same way. RunReplay reads
 * the file, picks a data folder and calls PlayReplay, which puts the recorded files, settings and
 * clock in place and lets Playback carry out the steps. Frame steps advance the game, check steps
 * compare its state with the recorded one, and the rest act on it between frames. The hooks are
 * set before Init, and the final settings are compared after Shutdown. The result is 0 for an
 * identical run, 1 for a divergence and 2 when the replay cannot start.
 */
#include "app/ReplayPlayer.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

#include "app/AppOptions.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayCheckpoint.h"
#include "app/ReplayFile.h"
#include "app/ReplayRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "profile/S_DateHandler.h"

namespace app {

namespace {

using engine::Input;
using engine::Prefs;

RunMode ModeOf(const std::string& name) {
  if (name == "window") return RunMode::Window;
  if (name == "screenshot") return RunMode::Screenshot;
  if (name == "offscreen") return RunMode::Offscreen;
  return RunMode::Headless;
}

// std::stoi throws on text that is not an int, so p must have passed ValidPref, as the settings
// that come from ReadReplay have.
void SetPref(const ReplayPref& p) {
  if (p.kind == "int") Prefs::SetInt(p.key, std::stoi(p.value));
  else if (p.kind == "float") Prefs::SetFloat(p.key, std::strtof(p.value.c_str(), nullptr));
  else Prefs::SetString(p.key, p.value);
}

// Gives the settings as text, which is what ComparePrefs compares. The float format matters for
// that: 0.1f comes out as 0.100000001, and a recording that said 0.1 would count as different.
std::vector<ReplayPref> CurrentPrefs() {
  std::vector<ReplayPref> prefs;
  for (const std::string& key : Prefs::Keys()) {
    const std::string kind = Prefs::KindOf(key);
    std::string value;
    if (kind == "int") value = std::to_string(Prefs::GetInt(key));
    else if (kind == "float") value = ReplayNumber(Prefs::GetFloat(key));
    else value = Prefs::GetString(key);
    prefs.push_back({key, kind, value});
  }
  return prefs;
}

// Each key whose final value differs, "KEY recorded A, replayed B".
std::string ComparePrefs(const std::vector<ReplayPref>& recorded, const std::vector<ReplayPref>& replayed) {
  // Keys are taken out of this map as the recorded ones are compared, so what remains for the last
  // loop was set in the replay alone.
  std::map<std::string, const ReplayPref*> now;
  for (const auto& p : replayed) now[p.key] = &p;
  std::string out;
  int shown = 0, more = 0;
  auto add = [&](const std::string& text) {
    // Lists eight differences and counts the rest: with 11, the text ends in "; and 3 more".
    if (shown < 8) {
      out += (out.empty() ? "" : "; ") + text;
      ++shown;
    } else {
      ++more;
    }
  };
  auto show = [](const ReplayPref* p) { return p ? p->kind + " " + ReplayWord(p->value) : std::string("(absent)"); };
  for (const auto& p : recorded) {
    auto it = now.find(p.key);
    const ReplayPref* got = it == now.end() ? nullptr : it->second;
    if (!got || !(*got == p)) add(p.key + " recorded " + show(&p) + ", replayed " + show(got));
    if (it != now.end()) now.erase(it);
  }
  for (const auto& [key, p] : now) add(key + " recorded (absent), replayed " + show(p));
  if (more > 0) out += "; and " + std::to_string(more) + " more";
  return out;
}

AppOptions OptionsOf(const ReplayFile& f, const std::string& dataDir) {
  AppOptions o;
  // The replay runs headless whatever mode was recorded; playedAs carries the recorded one.
  o.mode = RunMode::Headless;
  o.replaying = true;
  o.playedAs = ModeOf(f.mode);
  o.dataDir = dataDir;
  o.seed = f.seed;
  o.seedGiven = true;
  o.scene = f.scene;
  o.level = f.level;
  o.mpTheme = f.mpTheme;
  o.mpTrack = f.mpTrack;
  o.autoplay = f.autoplay;
  o.skill = f.skill;
  o.width = f.width;
  o.height = f.height;
  o.settings = f.settings;
  return o;
}

// Plays the steps; "" when every checkpoint matched, else the divergence.
class Playback {
 public:
  Playback(Game& game, const ReplayFile& file) : game_(game), file_(file) {}
  long frames = 0;
  int checks = 0;

  std::string Run() {
    for (const ReplayStep& s : file_.steps) {
      std::string problem = Step(s);
      if (!problem.empty()) return problem;
    }
    return "";
  }

 private:
  std::string Step(const ReplayStep& s) {
    switch (s.kind) {
      case ReplayStep::Kind::Frames:
        for (long i = 0; i < s.count; ++i) {
          // Asked before each frame and not after it: a quit during the last recorded frame is no
          // divergence, while one with frames still to play is.
          if (game_.quitRequested()) {
            return "at frame " + std::to_string(frames) + ": the game ended there; the recording goes on to frame " +
                   std::to_string(file_.frames);
          }
          game_.Frame(s.dt);
          ++frames;
        }
        return "";
      case ReplayStep::Kind::Screen: Input::SetScreenSize({s.x, s.y}); return "";
      case ReplayStep::Kind::Down: Input::InjectPointerDown(s.finger, {s.x, s.y}); return "";
      case ReplayStep::Kind::Move: Input::InjectPointerMove(s.finger, {s.x, s.y}); return "";
      case ReplayStep::Kind::Up: Input::InjectPointerUp(s.finger, {s.x, s.y}); return "";
      case ReplayStep::Kind::Cancel: Input::InjectPointerCancel(s.finger); return "";
      case ReplayStep::Kind::KeyDown: Input::InjectKeyDown(s.text); return "";
      case ReplayStep::Kind::KeyUp: Input::InjectKeyUp(s.text); return "";
      case ReplayStep::Kind::Text: Input::InjectText(s.text); return "";
      case ReplayStep::Kind::FocusLost:
        Input::InjectFocusLost();
        game_.OnFocusLost();
        return "";
      case ReplayStep::Kind::Load:
        if (!game_.engine().scenes().LoadScene(s.text)) {
          return "at frame " + std::to_string(frames) + " (line " + std::to_string(s.line) + "): there is no scene named '" +
                 s.text + "'";
        }
        return "";
      case ReplayStep::Kind::SetPref: SetPref(s.pref); return "";
      case ReplayStep::Kind::ChooseRace: ChooseRace(game_.options()); return "";
      case ReplayStep::Kind::Check: {
        ++checks;
        // ReadReplay has matched the number in s.count with the frames before this step, so the
        // message below names the frame just played.
        const std::string diff = CompareCheckpoints(s.text, TakeCheckpoint());
        if (diff.empty()) return "";
        return "at frame " + std::to_string(s.count) + " (line " + std::to_string(s.line) + "): " + diff;
      }
    }
    return "";
  }

  Game& game_;
  const ReplayFile& file_;
};

// Deletes the folder at the end of its scope only when own is set, so a folder the user named
// stays. The error_code overload keeps a file system error from being thrown out of the
// destructor.
struct ScratchFolder {
  std::filesystem::path path;
  bool own = false;
  ~ScratchFolder() {
    std::error_code ec;
    if (own) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int PlayReplay(const ReplayFile& file, const std::string& name, const std::string& dataDir, std::ostream& out,
               std::ostream& err) {
  std::error_code ec;
  // Files already there would be an input the recording does not describe. A folder that does not
  // exist yet is fine and is created below.
  if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_empty(dataDir, ec)) {
    err << "coaster: --replay needs an empty data folder; " << dataDir << " holds files\n";
    return 2;
  }
  std::filesystem::create_directories(dataDir, ec);
  for (const auto& [fileName, text] : file.files) {
    std::ofstream(std::filesystem::path(dataDir) / fileName, std::ios::trunc) << text;
  }
  Game game(OptionsOf(file, dataDir));
  // After prefs fresh startPrefs is empty, so DeleteAll alone gives the recorded start.
  game.beforeFirstScene = [&file] {
    Prefs::DeleteAll();
    for (const ReplayPref& p : file.startPrefs) SetPref(p);
    Prefs::Commit();
    S_DateHandler::askTimeServer = false;
    // Adds the 100 ns ticks to the seconds before converting: 12 seconds and 5,000,000 ticks make
    // 12.5 s. The cast is explicit because the system clock's own step may be coarser, and then
    // the remainder is cut off.
    const auto start = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(file.clockSeconds) + std::chrono::duration<long long, std::ratio<1, 10000000>>(file.clockTicks)));
    engine::WallClock::Pin(start, file.utcOffset);
  };
  std::vector<ReplayPref> finalPrefs;
  // finalPrefs is empty until this hook has run, so the comparison with the recording has to wait
  // for Shutdown.
  game.beforeSettingsClose = [&finalPrefs] { finalPrefs = CurrentPrefs(); };
  std::string error;
  if (!game.Init(error)) {
    err << "coaster: " << name << ": the recorded run cannot start: " << error << "\n";
    return 2;
  }
  Playback playback(game, file);
  const std::string diverged = playback.Run();
  game.Shutdown();
  if (!diverged.empty()) {
    err << "coaster: " << name << ": the replay diverged " << diverged << "\n";
    return 1;
  }
  // ReadReplay makes file.frames the sum of the f lines, so after a run without divergence this
  // can fail only for a ReplayFile filled in another way.
  if (playback.frames != file.frames) {
    err << "coaster: " << name << ": the replay diverged at frame " << playback.frames << ": the recording has "
        << file.frames << " frames\n";
    return 1;
  }
  const std::string prefsDiff = ComparePrefs(file.finalPrefs, finalPrefs);
  if (!prefsDiff.empty()) {
    err << "coaster: " << name << ": the replay diverged at the end (frame " << playback.frames
        << "): the final saved settings differ: " << prefsDiff << "\n";
    return 1;
  }
  out << "{\"replay\": \"" << ReplayWord(name) << "\", \"frames\": " << playback.frames
      << ", \"checks\": " << playback.checks << ", \"result\": \"identical\"}" << std::endl;
  return 0;
}

int RunReplay(const AppOptions& options) {
  std::ifstream in(options.replay);
  if (!in) {
    std::cerr << "coaster: cannot read the recording " << options.replay << "\n";
    return 2;
  }
  ReplayFile file;
  std::string error;
  if (!ReadReplay(in, file, error)) {
    std::cerr << "coaster: " << options.replay << ": " << error << "\n";
    return 2;
  }
  ScratchFolder scratch;
  if (options.dataDir.empty()) {
    // The process id keeps running processes apart, and the counter keeps replays within one
    // process apart: coaster-replay-4321-0, then coaster-replay-4321-1.
    static int counter = 0;
    scratch.path = std::filesystem::temp_directory_path() /
                   ("coaster-replay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // A folder left by an earlier process with the same id would make PlayReplay refuse to start.
    std::filesystem::remove_all(scratch.path, ec);
    scratch.own = true;
  } else {
    scratch.path = options.dataDir;
  }
  return PlayReplay(file, options.replay, scratch.path.string(), std::cout, std::cerr);
}

}  // namespace app
