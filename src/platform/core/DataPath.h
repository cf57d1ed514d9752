#pragma once
// Where the game's read-only data (catalogues, levels, sounds) lives:
// $COASTER_GAME_DATA when set, else the data/ folder of the source tree the
// binary was built from.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::string DataRoot();
// DataRoot() + "/" + relative.
std::string DataPath(const std::string& relative);

// The whole file into bytes in one read; false (bytes empty) when it cannot
// be opened or read.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace engine
