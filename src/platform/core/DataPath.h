#pragma once
// Where the game's read-only data (catalogues, levels, sounds) lives:
// $COASTER_GAME_DATA when set, else the data/ folder of the source tree the
// binary was built from.
#include <string>

namespace engine {

std::string DataRoot();
// DataRoot() + "/" + relative.
std::string DataPath(const std::string& relative);

}  // namespace engine
