#pragma once
// One race: a single-player level or a multi-player track.
#include <string>

struct LevelData {
  std::string Level = "Level _";  // display name
  int Initail_Coasters = 1;       // cars the player's train starts with, head car included
  int LevelTarget = 1;            // cars still needed at the finish
  int LevelReward = 0;            // coins for completing it; a track's entry fee is half
  std::string SceneName;          // scene holding the level (single-player levels)
};
