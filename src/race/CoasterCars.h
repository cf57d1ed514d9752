#pragma once
// Builds the head-car and trailer templates of each coaster: body that leans,
// riders, aiming dummy, light, shield bubble, normal and ghost looks, effects,
// colliders, and on the AI's head car the four sensor zones.
struct Coaster;

class CoasterCars {
 public:
  // Layers of the cars' hit boxes, one per train. The cars of one train
  // always touch each other and nothing comes of it, so a train's layer is
  // set not to meet itself (see IgnoreOwnTrains); the two trains still meet.
  static constexpr int kPlayerTrainLayer = 8;
  static constexpr int kAITrainLayer = 9;
  static void IgnoreOwnTrains();

  // Fills coaster.CoasterPrefab and coaster.CoasterTrailer for coaster `index`.
  static void AttachTemplates(Coaster& coaster, int index);
};
