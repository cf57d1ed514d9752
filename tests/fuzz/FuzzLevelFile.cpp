// The level file loader and the level checker on any bytes: they refuse or
// accept in bounded time and memory, and never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "race/LevelInfo.h"
#include "scenes/LevelCheck.h"
#include "scenes/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Named as a shipped level, so the checker's catalogue rules run too.
  const std::string path = fuzz::WriteInput("levels/Sky_Level_1.json", data, size);
  scenes::LevelFile level;
  std::string error;
  if (!scenes::LevelFile::Load(path, level, error)) return 0;
  scenes::CheckLevel(level, "Sky_Level_1.json", LevelInfo::Get(), error);
  return 0;
}
