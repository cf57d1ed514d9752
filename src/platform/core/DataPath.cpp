#include "platform/core/DataPath.h"

#include <cstdlib>

#ifndef COASTER_DATA_SOURCE
#define COASTER_DATA_SOURCE "data"
#endif

namespace engine {

std::string DataRoot() {
  if (const char* env = std::getenv("COASTER_GAME_DATA"); env && *env) return env;
  return COASTER_DATA_SOURCE;
}

std::string DataPath(const std::string& relative) { return DataRoot() + "/" + relative; }

}  // namespace engine
