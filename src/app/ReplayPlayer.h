#pragma once
// `coaster --replay FILE`: plays a recorded run (app/ReplayFile.h) back
// headless, at the recorded frame times, with its inputs entering the game
// where the window's events do (engine::Input), from the recorded start: the
// seed, the command-line choices, the service settings, the pinned device
// clock and the saved settings, in a fresh data folder. After every
// checkpoint frame it compares the game's state with the recorded one, and at
// the end the saved settings.
//
// Exit status: 0 when the replay ended as recorded (one JSON line on
// standard output: {"replay", "frames", "checks", "result": "identical"});
// 1 when it diverged (standard error names the frame and what differed);
// 2 when the file is not a readable recording (its line is named) or the
// run cannot start.
#include <iosfwd>
#include <string>

namespace app {

struct AppOptions;
struct ReplayFile;

int RunReplay(const AppOptions& options);
// Plays `file` (read from `name`); the data folder must be empty or absent.
int PlayReplay(const ReplayFile& file, const std::string& name, const std::string& dataDir, std::ostream& out,
               std::ostream& err);

}  // namespace app
