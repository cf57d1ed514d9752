#pragma once
// The card ranges of one coaster, one per level column 0-4. A coaster at
// level L draws from column L + 1 (column 0 is never drawn from).
#include <array>
#include <string>

#include "profile/rewardRatioHandler.h"

struct rewardRatioHandler2 {
  static constexpr int kColumns = 5;

  std::string Name;                                      // label (set when the shop loads)
  std::array<rewardRatioHandler, kColumns> _ratioHandler;  // by level column

  // The column's range; a column outside 0-4 (a damaged saved level) reads
  // the nearest end.
  rewardRatioHandler& Column(int column) {
    return _ratioHandler[static_cast<std::size_t>(column < 0 ? 0 : (column >= kColumns ? kColumns - 1 : column))];
  }
};
