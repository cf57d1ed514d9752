/*
 * Turns the argument list into AppOptions in one pass from left to right, where the first problem
 * ends the parse. Checks that involve two options wait until the pass is over, so the order in
 * which they were given does not matter. Values go straight into the caller's options, which may
 * therefore be partly filled after a failure. Names given with --set are only split and stored
 * during the pass; CheckSettingNames compares them with a list its caller supplies.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

// The whole string must be the number: "12x" stops before the end, an empty string has no digits
// and a value too large for long reports an error, so all three give false.
bool ToLong(const std::string& s, long& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}

// A finite number (no nan, no inf) that a float holds without overflowing.
bool ToFloat(const std::string& s, float& v) {
  // Without this, strtod would give 0 with its end pointer on the terminator, and an empty string
  // would pass as zero.
  if (s.empty()) return false;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // The range is tested while the value is still a double, because converting one that a float
  // cannot hold is undefined.
  if (!end || *end != '\0' || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  v = static_cast<float>(d);
  return true;
}

std::string Whole(double x) { return std::to_string(static_cast<long long>(x)); }

// Drops the zeros that std::to_string pads to six places: 0.5 comes as "0.500000" and leaves as
// "0.5", while 2 becomes "2." and then loses the point too.
std::string Decimal(float x) {
  std::string s = std::to_string(x);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Shares its index with the parse loop, so a value taken by Next is not looked at again as an
// option. It keeps a reference, so the arguments must outlive it.
struct Cursor {
  const std::vector<std::string>& args;
  size_t i = 0;
  bool Next(std::string& v) {
    // At the end of the list neither the index nor v changes. Otherwise the next argument is taken
    // as it stands, even with a leading dash, so "--seed -5" reaches the number check and is
    // refused there.
    if (i + 1 >= args.size()) return false;
    v = args[++i];
    return true;
  }
};

}  // namespace

std::string UsageLine() {
  return "usage: coaster [--headless|--screenshot FILE.png|--offscreen] [options]  (coaster --help lists them)";
}

std::string UsageText() {
  // The raw string is printed exactly as laid out here. Its ranges are typed by hand, so a limit
  // changed in the parser has to be changed here as well.
  return R"(coaster - a roller-coaster racing game

  coaster [--data-dir DIR] [--seed N] [--windowed|--fullscreen] [--size WxH]
  coaster --headless [--dt SECONDS] [--frames N | --seconds S] [--script FILE|-]
          [--autoplay[=idle|=skill:S]] [--scene NAME] [--level N | --mp THEME TRACK] [--career N]
          [--batch N]
  coaster --screenshot FILE.png [--scene NAME] [--after SECONDS]
  coaster --offscreen --report-fps [--scene NAME] [--autoplay] [--seconds S]
  coaster [run options] --record FILE | coaster --replay FILE [--data-dir DIR]
  coaster --help | --version

Options:
  --headless           run without a window or audio, with a fixed frame time
  --dt SECONDS         frame time of headless and offscreen runs (default 1/60)
  --frames N           stop after N frames
  --seconds S          stop after S seconds of frames
  --script FILE|-      run an automation script (see README), '-' for standard input
  --autoplay[=idle]    the built-in bot plays the race; =idle never steers
  --autoplay=skill:S   a player of skill S (0 idle ... 1 the perfect bot), its mistakes seeded by --seed
  --scene NAME         start in this scene instead of the launch scene
  --level N            single-player level N (0-9) for --autoplay
  --mp THEME TRACK     multi-player track TRACK (0-2) of THEME (0-4 or its name)
  --career N           the bot plays N races in a row through the real screens
  --batch N            soak: the bot plays N races of every level and track in one
                       process, going home every fifth; reports memory and live counts
  --screenshot FILE    render offscreen after --after seconds, write a PNG, exit
  --after SECONDS      when to take the screenshot (default 0.5)
  --offscreen          render every frame without a window
  --report-fps         print {"frames","mean_ms","worst_ms","fps"} at the end
  --record FILE        write the run's inputs and checkpoints to FILE (window, --headless, --autoplay)
  --replay FILE        play a recorded run back headless and check it ends the same (see README)
  --data-dir DIR       where the saved settings live (default $XDG_DATA_HOME/coaster)
  --seed N             seed of the game's random numbers
  --set NAME=VALUE     a setting of the outside services (time_server, time_timeout, ...)
  --size WxH           window size in pixels (default 540x960)
  --windowed           start in a window (default)
  --fullscreen         start full screen (F11 toggles)
  --help               this text
  --version            the game's version
)";
}

// Options that are not given leave o untouched. The checks after the loop read a negative level,
// mpTrack, frames or seconds as "not given", so o must arrive with such defaults.
ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& o) {
  ParseResult r;
  Cursor c{args};
  // Flags set earlier survive a failure: --help followed by a bad option returns showHelp true and
  // ok false.
  auto fail = [&](const std::string& msg) {
    r.ok = false;
    r.error = msg;
    return r;
  };
  bool modeSet = false;
  // Repeating the same mode is accepted; a different one is refused. The separate flag is needed
  // because o.mode alone cannot tell a default from a choice.
  auto setMode = [&](RunMode m) {
    if (modeSet && o.mode != m) return false;
    o.mode = m;
    modeSet = true;
    return true;
  };
  std::string besideReplay;  // the first option given with --replay that it does not take
  // Starts at 1 because the first argument is the program's name.
  for (c.i = 1; c.i < args.size(); ++c.i) {
    const std::string& a = args[c.i];
    // Noted whether or not --replay has been seen, as it may come later on the line. Values are
    // consumed by Next and do not get here.
    if (besideReplay.empty() && a != "--replay" && a != "--data-dir" && a.rfind("--", 0) == 0) besideReplay = a;
    std::string v;
    long n = 0;
    float f = 0;
    if (a == "--help" || a == "-h") {
      r.showHelp = true;
    } else if (a == "--version") {
      r.showVersion = true;
    } else if (a == "--headless") {
      if (!setMode(RunMode::Headless)) return fail("--headless cannot be combined with another run mode");
    } else if (a == "--offscreen") {
      if (!setMode(RunMode::Offscreen)) return fail("--offscreen cannot be combined with another run mode");
    } else if (a == "--screenshot") {
      if (!c.Next(v) || v.empty()) return fail("--screenshot needs a file name");
      if (!setMode(RunMode::Screenshot)) return fail("--screenshot cannot be combined with another run mode");
      o.screenshot = v;
    } else if (a == "--after") {
      if (!c.Next(v) || !ToFloat(v, f) || f < 0 || f > kMostSeconds) {
        return fail("--after needs seconds from 0 to " + Whole(kMostSeconds));
      }
      o.after = f;
    } else if (a == "--report-fps") {
      o.reportFps = true;
    } else if (a == "--dt") {
      if (!c.Next(v) || !ToFloat(v, f) || f < kLeastDt || f > 1) return fail("--dt needs seconds from 0.0001 to 1");
      o.dt = f;
    } else if (a == "--frames") {
      if (!c.Next(v) || !ToLong(v, n) || n < 0 || n > kMostFrames) {
        return fail("--frames needs a whole number from 0 to " + std::to_string(kMostFrames));
      }
      o.frames = n;
    } else if (a == "--seconds") {
      if (!c.Next(v) || !ToFloat(v, f) || f < 0 || f > kMostSeconds) {
        return fail("--seconds needs seconds from 0 to " + Whole(kMostSeconds));
      }
      o.seconds = f;
    } else if (a == "--script") {
      if (!c.Next(v) || v.empty()) return fail("--script needs a file name or -");
      o.script = v;
    } else if (a == "--autoplay") {
      o.autoplay = "bot";
    } else if (a.rfind("--autoplay=", 0) == 0) {
      // 11 is the length of "--autoplay=", and the 6 below that of "skill:". From
      // "--autoplay=skill:0.7" the first cut leaves "skill:0.7" and the second "0.7".
      const std::string kind = a.substr(11);
      if (kind.rfind("skill:", 0) == 0) {
        if (!ToFloat(kind.substr(6), f) || !(f >= 0 && f <= 1)) return fail("--autoplay=skill:S needs a skill from 0 to 1");
        o.autoplay = "skill";
        o.skill = f;
      } else if (kind == "idle" || kind == "bot") {
        o.autoplay = kind;
      } else {
        return fail("--autoplay takes =idle, =skill:S or nothing");
      }
    } else if (a == "--scene") {
      if (!c.Next(v) || v.empty()) return fail("--scene needs a scene name");
      o.scene = v;
    } else if (a == "--level") {
      if (!c.Next(v) || !ToLong(v, n) || n < 0 || n > 9) return fail("--level needs a level number 0-9");
      o.level = static_cast<int>(n);
    } else if (a == "--mp") {
      std::string track;
      // Takes two arguments. The theme is kept as text, number or name, and only the track is
      // checked here.
      if (!c.Next(v) || !c.Next(track) || !ToLong(track, n) || n < 0 || n > 2) {
        return fail("--mp needs a theme (0-4 or name) and a track number 0-2");
      }
      o.mpTheme = v;
      o.mpTrack = static_cast<int>(n);
    } else if (a == "--career") {
      if (!c.Next(v) || !ToLong(v, n) || n < 1 || n > kMostRaces) {
        return fail("--career needs a number of races from 1 to " + std::to_string(kMostRaces));
      }
      o.career = static_cast<int>(n);
    } else if (a == "--batch") {
      if (!c.Next(v) || !ToLong(v, n) || n < 1 || n > kMostRaces) {
        return fail("--batch needs a number of races from 1 to " + std::to_string(kMostRaces));
      }
      o.batch = static_cast<int>(n);
    } else if (a == "--data-dir") {
      if (!c.Next(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--seed") {
      if (!c.Next(v) || !ToLong(v, n) || n < 0) return fail("--seed needs a whole number");
      o.seed = static_cast<unsigned long long>(n);
      // Tells an explicit --seed 0 apart from no seed at all.
      o.seedGiven = true;
    } else if (a == "--set") {
      if (!c.Next(v)) return fail("--set needs NAME=VALUE");
      // Splits at the first equals sign, so a=b=c stores the name a with the value b=c. An empty
      // value is allowed, an empty name is not.
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return fail("--set needs NAME=VALUE");
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--size") {
      long w = 0, h = 0;
      // A missing value and a value without an x both end as npos, which is tested first so that
      // the substr calls below get a real position. "540x960" splits at 3 into 540 and 960; "540x"
      // leaves an empty height, which ToLong refuses.
      const size_t x = (c.Next(v) ? v.find('x') : std::string::npos);
      if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) || w < 90 ||
          h < 160 || w > 10000 || h > 10000) {
        return fail("--size needs WxH, e.g. 540x960");
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--record") {
      if (!c.Next(v) || v.empty()) return fail("--record needs a file name");
      o.record = v;
    } else if (a == "--replay") {
      if (!c.Next(v) || v.empty()) return fail("--replay needs a file name");
      o.replay = v;
    } else if (a == "--windowed") {
      o.fullscreen = false;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // Help and version requests pass even beside --replay. Otherwise the first foreign option is
  // named in the error.
  if (!o.replay.empty() && !besideReplay.empty() && !r.showHelp && !r.showVersion) {
    return fail("--replay takes only --data-dir (the recording holds everything else), not " + besideReplay);
  }
  if (!o.record.empty() && (o.career > 0 || o.batch > 0)) return fail("--record cannot record --career or --batch");
  if (o.level >= 0 && o.mpTrack >= 0) return fail("--level and --mp exclude each other");
  if (o.frames >= 0 && o.seconds >= 0) return fail("--frames and --seconds exclude each other");
  // Has to wait for the end of the loop, since --dt may follow --seconds. 1000000 seconds at 1/60
  // is 60 million frames and passes; at 0.0001 it is 10 billion and is refused.
  if (o.seconds >= 0 && o.seconds / o.dt > static_cast<double>(kMostFrames)) {
    return fail("--seconds " + Decimal(o.seconds) + " at --dt " + Decimal(o.dt) + " would be more than " +
                std::to_string(kMostFrames) + " frames");
  }
  return r;
}

// Stops at the first unknown name and lists the known ones in the error, which is left alone on
// success.
bool CheckSettingNames(const AppOptions& o, const std::vector<std::string>& known, std::string& error) {
  for (const auto& [name, value] : o.settings) {
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    std::string list;
    for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
    error = "--set: unknown setting '" + name + "' (known: " + list + ")";
    return false;
  }
  return true;
}

}  // namespace app
