/*
 * Resolves data file locations under one root, looked up anew on each call, and loads whole files
 * into memory.
 */
#include "platform/core/DataPath.h"

#include <cstdlib>
#include <fstream>

#ifndef COASTER_DATA_SOURCE
#define COASTER_DATA_SOURCE "data"
#endif

namespace engine {

std::string DataRoot() {
  if (const char* env = std::getenv("COASTER_GAME_DATA"); env && *env) return env;
  return COASTER_DATA_SOURCE;
}

std::string DataPath(const std::string& relative) { return DataRoot() + "/" + relative; }

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Opening at the end makes tellg give the file size, so the buffer is sized once; seekg(0) must
  // then rewind before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace engine
