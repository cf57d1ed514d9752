#pragma once
// A race level as stored in data/levels/NAME.json: the track's point
// containers, the race components' scene values and the theme's look.
// Trigger volumes and scenery are placed by distance along the track.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace scenes {

struct LevelTrack {
  std::vector<std::vector<engine::Vec3>> containers;  // track points, container by container
  float globalangle = 0;     // normals angle of the built spline, degrees
  bool Isreverse = false;
  float _fFinalangle = 0;    // lean of the player's head car after its finish entry, degrees
  float groundY = -6;        // where the supports stand
};

struct LevelRaceValues {
  float _fBoostDuration = 3;    // seconds
  float _fShieldDuration = 5;   // seconds
  float Dragspeedmodifier = 0.1f;  // degrees of lean per canvas unit dragged
  int AINoofcoasters = 4;
  bool _canAIMove = true;
};

struct LevelFile {
  std::string scene;     // scene name, e.g. "Sky_Level_1"
  std::string theme;     // Sky, Choco, Blue, Mountain or Candy
  LevelTrack track;
  LevelRaceValues race;

  // Reads and checks one level file; false with "FILE: field: problem" in error.
  static bool Load(const std::string& path, LevelFile& out, std::string& error);
};

}  // namespace scenes
