#pragma once
// Writes a recorded run (app/ReplayFile.h) while the game plays: the start
// (seed, command-line choices, service settings, the device clock, the saved
// settings), then every frame's time, every touch, key and text as it enters
// Input, what a script or --autoplay did between frames, a checkpoint every
// kCheckEvery frames, and at the end the final saved settings.
//
// Recording fixes what a replay could not repeat: the device clock and its
// zone are pinned (engine::WallClock), the time keeper reads that clock
// instead of a time server, the network check keeps the answer it had at
// start, and nothing is fetched from the network.
#include <fstream>
#include <string>

#include "app/AppOptions.h"

namespace app {

struct ReplayPref;

class ReplayRecorder {
 public:
  static constexpr long kCheckEvery = 30;  // frames between checkpoints

  ReplayRecorder(const AppOptions& options, std::string path);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Opens the file and writes the start; call once the saved settings and
  // the service settings are loaded, before the first scene is built.
  // False with a message when the file cannot be written.
  bool Start(std::string& error);
  // Around every frame.
  void BeforeFrame(float dt);
  void AfterFrame();
  // What runners do between frames that is not input.
  void NoteLoad(const std::string& scene);
  void NoteSetPref(const std::string& key, const std::string& kind, const std::string& value);
  void NoteChooseRace();
  // The last checkpoint, before the scenes are unloaded.
  void FinishRun();
  // The final saved settings, after the scenes are unloaded; closes the file.
  void FinishSettings();

 private:
  void Line(const std::string& text);
  void FlushFrames();
  void WriteSettings();

  AppOptions options_;
  std::string path_;
  std::ofstream out_;
  long frames_ = 0;
  long lastCheck_ = -1;
  float pendingDt_ = 0;
  long pendingCount_ = 0;
  float screenW_ = 0, screenH_ = 0;
  bool finished_ = false;
};

// The saved settings as pref lines (sorted by key).
std::string PrefLines(const std::string& indent = "");

}  // namespace app
