#pragma once
// Builds the head-car and trailer templates of each coaster: body that leans,
// riders, aiming dummy, light, shield bubble, normal and ghost looks, effects,
// colliders, and on the AI's head car the four sensor zones.
struct Coaster;

class CoasterCars {
 public:
  // Fills coaster.CoasterPrefab and coaster.CoasterTrailer for coaster `index`.
  static void AttachTemplates(Coaster& coaster, int index);
};
