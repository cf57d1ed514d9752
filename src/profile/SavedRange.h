#pragma once
// Saved indices and balances as the pages may use them. The profile stores
// whatever was written (a damaged or hand-edited store may hold a selected
// coaster of 12 or a balance of -50); a page that indexes a table or shows a
// level reads them through these, which give the nearest valid entry and
// log a warning naming the key when the stored value is outside its range.
// Nothing is written back: the stored value stays as it was.
#include <string_view>

class SavedRange {
 public:
  SavedRange() = delete;

  // `value` clamped to lo..hi; a warning naming `what` when it was outside.
  static int Clamp(int value, int lo, int hi, std::string_view what);

  // Speed and control level of `coaster`, 0 .. 4.
  static int SpeedLevel(int coaster);
  static int ControlLevel(int coaster);
  // The highest open theme, 0 .. themeCount - 1.
  static int UnlockedThemes(int themeCount);
  // Coins and gems; a negative balance reads as 0.
  static int Coins();
  static int Gems();
};
