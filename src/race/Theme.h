#pragma once
// A multi-player theme and its tracks, in track order.
#include <string>
#include <vector>

#include "race/LevelData.h"

struct Theme {
  std::string ThemeName = "_";
  std::vector<LevelData> LevelsInTheme;
};
