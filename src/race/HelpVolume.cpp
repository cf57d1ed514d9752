/*
 * Turns a volume's name into its hint by an exact, case-sensitive search of a small table; for an
 * unknown name the caller's value stays as it was.
 */
#include "race/HelpVolume.h"

#include <utility>

bool HelpVolume::HintOf(std::string_view name, Helphint& out) {
  static constexpr std::pair<std::string_view, Helphint> kNames[] = {
      {"Help_Drag", Helphint::Drag},
      {"Help_Obstacle", Helphint::Obstacle},
      {"Help_CoasterAdd", Helphint::CoasterAdd},
      {"Help_Booster", Helphint::Booster},
      {"Help_Shield", Helphint::Shield},
      {"Help_Magnet", Helphint::Magnet},
  };
  for (const auto& [n, h] : kNames) {
    if (n == name) {
      out = h;
      return true;
    }
  }
  return false;
}
