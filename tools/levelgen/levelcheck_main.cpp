// coaster_levelcheck: checks level files with the level validator.
//
//   coaster_levelcheck [FILE|DIR ...]     (default: the game's data/levels)
//
// Prints "FILE: ok" for each good file and "FILE: problem" on standard error
// for each broken one; exits 1 when any file is broken, 2 when none is found.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/DataPath.h"
#include "race/LevelInfo.h"
#include "scenes/LevelCheck.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) args.push_back(engine::DataPath("levels"));
  std::vector<std::string> files;
  for (const std::string& a : args) {
    std::error_code ec;
    if (fs::is_directory(a, ec)) {
      for (const auto& e : fs::directory_iterator(a, ec)) {
        if (e.path().extension() == ".json") files.push_back(e.path().string());
      }
    } else {
      files.push_back(a);
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::cerr << "no level files found\n";
    return 2;
  }
  LevelInfo catalogue;
  std::string error;
  if (!LevelInfo::Load(engine::DataRoot(), catalogue, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  int broken = 0;
  for (const std::string& f : files) {
    if (scenes::CheckLevelFile(f, catalogue, error)) {
      std::cout << fs::path(f).filename().string() << ": ok\n";
    } else {
      std::cerr << error << "\n";
      ++broken;
    }
  }
  return broken ? 1 : 0;
}
