#pragma once
// Parses the command line into AppOptions. The options are part of the
// product: testers and the balancing tools rely on them staying stable.
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace app {

struct ParseResult {
  bool ok = true;
  bool showHelp = false;
  bool showVersion = false;
  std::string error;  // for the usage line when !ok
};

// Limits of the numbers the command line takes. Every number must be finite;
// a run may last at most kMostFrames frames, so no --dt / --seconds pair
// asks for a loop that never ends.
inline constexpr float kLeastDt = 0.0001f;             // seconds per frame
inline constexpr float kMostSeconds = 1000000.0f;      // --seconds, --after
inline constexpr long kMostFrames = 100000000;         // --frames, and --seconds / --dt
inline constexpr long kMostRaces = 1000000;            // --career

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& out);
// Every --set NAME must be one of `known` (the names the defaults files give, Game::ServiceSettingNames).
bool CheckSettingNames(const AppOptions& options, const std::vector<std::string>& known, std::string& error);
// The full --help text.
std::string UsageText();
// One line naming the usage, for errors.
std::string UsageLine();

}  // namespace app
