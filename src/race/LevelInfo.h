#pragma once
// The level catalogue: single-player levels, multi-player themes with their
// tracks, the avatar pictures and the opponent names. Read-only design data,
// loaded from data/catalogue/levels.json and data/catalogue/opponent_names.txt.
#include <string>
#include <vector>

#include "race/LevelData.h"
#include "race/Theme.h"

struct LevelInfo {
  std::vector<Theme> m_Themes;            // theme-index order (SelectedTheme)
  std::vector<LevelData> SPLevels;        // level order (SelectedLevelSP)
  std::vector<std::string> spr_Opp;       // avatar sprite names in the UI atlas
  std::string offlinePlayerNamesList;     // one made-up name per line
  std::vector<std::string> _sOpponentNames;

  // Reads the catalogue files under dataRoot. On failure returns false and
  // names the file and the field in `error`; `out` is left unchanged.
  static bool Load(const std::string& dataRoot, LevelInfo& out, std::string& error);
  // The catalogue of the installed game data, loaded once; an empty catalogue
  // (and one log line) when the files are broken.
  static const LevelInfo& Get();

  // The level record of the current race, or nullptr when an index is outside the catalogue.
  const LevelData* Find(int mode, int theme, int levelMP, int levelSP) const;
};
