#pragma once
// The colours of each theme's race scenes.
#include <string>

#include "platform/core/Math.h"

namespace scenes {

struct ThemeLook {
  engine::Vec3 skyTop, skyHorizon, fog;
  engine::Vec3 ambientSky, ambientGround;
  engine::Vec4 ground, groundAlt;      // the ground's two tints (checker of fields)
  engine::Vec4 rail, tie, support;     // the track
  engine::Vec3 sun;                    // sunlight colour
};

// The look of a theme by name; Sky for an unknown name.
const ThemeLook& LookOfTheme(const std::string& theme);

}  // namespace scenes
