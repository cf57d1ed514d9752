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

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& out);
// The full --help text.
std::string UsageText();
// One line naming the usage, for errors.
std::string UsageLine();

}  // namespace app
