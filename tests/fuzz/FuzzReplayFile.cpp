// The recorded-run reader (--replay FILE) on any bytes: it reads a whole
// recording or refuses it with a line number, and never crashes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  app::ReplayFile file;
  std::string error;
  if (!app::ReadReplay(in, file, error)) {
    if (error.rfind("line ", 0) != 0) __builtin_trap();  // every refusal names its line
    return 0;
  }
  // A file that reads writes back words that read the same.
  for (const auto& p : file.finalPrefs) {
    std::vector<std::string> words;
    std::string problem;
    if (!app::SplitReplayLine(app::ReplayWord(p.value), words, problem) || words.size() != 1 || words[0] != p.value) {
      __builtin_trap();
    }
  }
  return 0;
}
