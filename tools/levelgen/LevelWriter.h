#pragma once
// A level as the text of its file: one trigger or scenery piece per line,
// numbers rounded to millimetres, so generated files diff well.
#include <string>

#include "scenes/LevelFile.h"

namespace levelgen {

std::string LevelJson(const scenes::LevelFile& level);

}  // namespace levelgen
