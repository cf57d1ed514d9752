#pragma once
// One coaster train of a race: its cars, its pool of knocked-off cars, its
// templates, its speed and its booster. The player's and the AI's trains are
// both one of these, run by the same code in the race controller; where the
// two sides differ, the difference is a field of `TrainSide`.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Template.h"

class PathFollower;

// The two trains of a race.
enum class RaceSide { Player, AI };

// How one side's train differs from the other's.
struct TrainSide {
  RaceSide side = RaceSide::Player;
  const char* tag = "Player";          // tag of every car spawned at the start
  const char* carName = "Coaster _ ";  // name of a spawned car, followed by its index
  // A car added in the race is dressed as the side's car (tag, name without
  // index, the AI's narrow collider); a player's added car keeps its template's.
  bool dressesAddedCars = false;
  float addedCarGap = 0.05f;      // units added to the car spacing behind the last car for a car added in the race
  float secondCarCloseUp = 0.2f;  // units added to the second car's spacing when the train closes up after a knock-off
  bool keepsHeadCar = false;      // an obstacle never knocks off the last car (the AI's)
  // The camera follows this train: it shakes at a knock-off, and the pickup
  // burst, the camera's overlay and the HUD show the train's new length.
  bool followedByCamera = true;

  static TrainSide Player() { return {}; }
  static TrainSide AI() { return {RaceSide::AI, "AI", "AICoaster _ ", true, 0.0f, 0.0f, true, false}; }
};

struct CoasterTrain {
  TrainSide kind;
  engine::Template headPrefab, trailerPrefab;   // the side's coaster: head and trailer templates
  std::vector<engine::Ref<PathFollower>> cars;  // head car first
  std::vector<engine::Ref<PathFollower>> pool;  // knocked-off cars kept for reuse, oldest first
  float baseSpeed = 10;                         // units per second, from the coaster's speed level
  float applyspeed = 0;                         // current speed, written to every car each physics step
  float Boostermultiplier = 1;                  // 1, or the booster's factor while it runs

  explicit CoasterTrain(TrainSide k) : kind(k) {}
  PathFollower* head() const { return cars.empty() ? nullptr : cars.front().get(); }
  int length() const { return static_cast<int>(cars.size()); }
};
