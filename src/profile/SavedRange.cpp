/*
 * Reads saved levels, theme and balances through the profile and passes them to one shared Clamp,
 * which returns the nearest allowed value and logs any correction.
 */
#include "profile/SavedRange.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "profile/S_PreferenceHandler.h"

using Profile = S_PreferenceHandler;

int SavedRange::Clamp(int value, int lo, int hi, std::string_view what) {
  // std::clamp requires lo <= hi. A themeCount of 0 gives hi = -1, which is raised to 0, so
  // UnlockedThemes returns 0.
  if (hi < lo) hi = lo;
  if (value >= lo && value <= hi) return value;
  const int safe = std::clamp(value, lo, hi);
  engine::Log::Warn("---- saved ", std::string(what), " of ", value, " is outside ", lo, "..", hi, "; ", safe,
                    " is used");
  return safe;
}

int SavedRange::SpeedLevel(int coaster) {
  return Clamp(Profile::get_Upgrade_Speed_Level(coaster), 0, Profile::TotalUpgrade_SpeedLevels - 1,
               "Upgrade_Speed_Level" + std::to_string(coaster));
}

int SavedRange::ControlLevel(int coaster) {
  return Clamp(Profile::get_Upgrade_Control_Level(coaster), 0, Profile::TotalUpgrade_ControlLevels - 1,
               "Upgrade_Control_Level" + std::to_string(coaster));
}

int SavedRange::UnlockedThemes(int themeCount) {
  return Clamp(Profile::UnlockedThemes(), 0, themeCount - 1, "UnlockedThemes");
}

// An int cannot exceed this upper limit, so in practice only negative balances are corrected: -50
// reads as 0.
int SavedRange::Coins() { return Clamp(Profile::Coins(), 0, std::numeric_limits<int>::max(), "Coins"); }
int SavedRange::Gems() { return Clamp(Profile::Gems(), 0, std::numeric_limits<int>::max(), "Gems"); }
