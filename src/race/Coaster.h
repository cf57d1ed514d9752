#pragma once
// One coaster the player can own: its car templates, spacing and speeds.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Template.h"

// How a coaster's cars look; the car builder turns it into meshes.
struct CoasterLook {
  engine::Vec4 body{0.9f, 0.2f, 0.2f, 1};      // main body colour
  engine::Vec4 trim{1, 1, 1, 1};               // stripes, seats' edge
  engine::Vec4 accent{0.2f, 0.2f, 0.25f, 1};   // wheels, bogies
  engine::Vec4 trailerAlt{0.2f, 0.4f, 0.9f, 1};  // second trailer material (alternating coasters)
  int shape = 0;                               // body style 0..4 (rounded, wedge, bullet, boxy, rocket)
};

struct Coaster {
  std::string Name;
  engine::Template CoasterPrefab;   // the head car
  engine::Template CoasterTrailer;  // a trailer car
  float OffsetBWTrailers = 0.75f;   // units along the track between cars
  std::vector<float> Speeds;        // base speed at speed level 0..4, units per second
  CoasterLook look;
};
