#pragma once
// What the command line asked for. Parsed once in main; read by the runners.
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class RunMode { Window, Headless, Screenshot, Offscreen };

struct AppOptions {
  RunMode mode = RunMode::Window;
  std::string dataDir;                // --data-dir
  unsigned long long seed = 0;        // --seed (not given: from the clock; the seed in use once the game runs)
  bool seedGiven = false;
  bool fullscreen = false;            // --fullscreen / --windowed
  int width = 540, height = 960;      // --size WxH
  float dt = 1.0f / 60.0f;            // --dt (headless and offscreen frame time)
  long frames = -1;                   // --frames
  float seconds = -1;                 // --seconds
  std::string script;                 // --script FILE or "-"
  std::string autoplay;               // --autoplay ("bot"), =idle ("idle") or =skill:S ("skill"); "" off
  float skill = 1;                    // --autoplay=skill:S, 0 (idle) to 1 (the perfect bot)
  std::string scene;                  // --scene NAME
  int level = -1;                     // --level N
  std::string mpTheme;                // --mp THEME TRACK
  int mpTrack = -1;
  int career = 0;                     // --career N
  int batch = 0;                      // --batch N (the soak run)
  std::string screenshot;             // --screenshot FILE.png
  float after = 0.5f;                 // --after SECONDS
  bool reportFps = false;             // --report-fps
  std::vector<std::pair<std::string, std::string>> settings;  // --set name=value
  std::string record;                 // --record FILE: write the run's inputs
  std::string replay;                 // --replay FILE: play a recorded run back headless
  // A replay plays headless what was played this way (riders' motions are
  // part of a windowed run's state).
  RunMode playedAs = RunMode::Window;
  bool replaying = false;
  // The mode the game behaves as: a replay's recorded one, else its own.
  RunMode playedMode() const { return replaying ? playedAs : mode; }
};

}  // namespace app
