#pragma once
// A recorded run: what `coaster --record FILE` writes and `--replay FILE`
// plays back. Line-based text, one record per line, words separated by
// spaces; a word with spaces, quotes or other special characters is written
// in double quotes with backslash escapes (\" \\ \n \t \xHH). Lines starting
// with '#' are comments. The README describes every line.
//
//   coaster-replay 1                header: format version
//   seed 7                          the game's random seed
//   mode headless                   how the run was played: window, headless, screenshot, offscreen
//   scene NAME | level N | mp THEME TRACK | autoplay KIND [SKILL]   command-line choices (when given)
//   size 540 960                    --size (the window's pixels at start)
//   set NAME VALUE                  a setting of the outside services as the run had it
//   clock UNIX_SECONDS OFFSET       the device clock at start (7 decimals) and its zone, seconds east of UTC
//   file notifications.json TEXT    the data folder's scheduled reminders at start
//   prefs fresh | prefs N           the saved settings at start: none, or the N pref lines that follow
//   pref KEY int|float|string VALUE
//   start                           the run's steps follow
//   f DT [COUNT]                    COUNT frames (default 1) of DT seconds of real time
//   screen W H                      the window's drawable size from the next frame on
//   down|move|up FINGER X Y         a finger (0 = mouse) at window pixels, origin bottom-left
//   cancel FINGER | keydown KEY | keyup KEY | text TEXT | focus-lost
//   load SCENE | set-pref KEY KIND VALUE | choose-race   what a script or --autoplay did between frames
//   check FRAME FIELD=VALUE ...     the game's state after that frame (scene, race, wallet, digests)
//   end FRAMES N                    the run's length, then the N pref lines of the final saved settings
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace app {

inline constexpr int kReplayVersion = 1;

struct ReplayPref {
  std::string key;
  std::string kind;  // "int", "float" or "string"
  std::string value;
  bool operator==(const ReplayPref&) const = default;
};

struct ReplayStep {
  enum class Kind { Frames, Screen, Down, Move, Up, Cancel, KeyDown, KeyUp, Text, FocusLost, Load, SetPref, ChooseRace, Check };
  Kind kind = Kind::Frames;
  int line = 0;        // line number in the file, for messages
  float dt = 0;        // Frames: seconds per frame
  long count = 1;      // Frames: how many; Check: the frame number
  int finger = 0;      // pointer kinds
  float x = 0, y = 0;  // pointer kinds: pixels; Screen: width and height
  std::string text;    // key, text, scene, Check: the fields
  ReplayPref pref;     // SetPref
};

struct ReplayFile {
  unsigned long long seed = 0;
  std::string mode = "headless";
  std::string scene;
  int level = -1;
  std::string mpTheme;
  int mpTrack = -1;
  std::string autoplay;  // "", "bot", "idle" or "skill"
  float skill = 1;
  int width = 540, height = 960;
  std::vector<std::pair<std::string, std::string>> settings;
  long long clockSeconds = 0;  // Unix seconds of the device clock at start
  long long clockTicks = 0;    // and 100 ns steps past them, 0 ... 9,999,999
  int utcOffset = 0;           // seconds east of UTC
  std::vector<std::pair<std::string, std::string>> files;
  bool freshPrefs = true;
  std::vector<ReplayPref> startPrefs;
  std::vector<ReplayStep> steps;
  long frames = 0;
  std::vector<ReplayPref> finalPrefs;
};

// Reads a whole file; false with "line N: problem" in error when it is not a
// complete recording of this version.
bool ReadReplay(std::istream& in, ReplayFile& out, std::string& error);

// A word as the file writes it: bare when it is plain, quoted otherwise.
std::string ReplayWord(const std::string& text);
// A float that reads back as the same float.
std::string ReplayNumber(float value);
// The words of a line, quotes undone; false when a quote is not closed or an escape is bad.
bool SplitReplayLine(const std::string& line, std::vector<std::string>& words, std::string& error);

}  // namespace app
