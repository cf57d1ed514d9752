#pragma once
// A tutorial hint volume of the tutorial level: the hint the player's head car
// opens when it enters it. The hint is read from the volume's name once, when
// the level is built ("Help_Drag" ... "Help_Magnet"), not on every hit.
#include <string_view>

#include "platform/core/Component.h"

enum class Helphint { Drag, Obstacle, CoasterAdd, Booster, Shield, Magnet };

class HelpVolume : public engine::Component {
 public:
  Helphint hint = Helphint::Drag;

  // The hint a volume's name stands for; false for a name that is none of them.
  static bool HintOf(std::string_view name, Helphint& out);
};
