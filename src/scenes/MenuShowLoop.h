#pragma once
// The menu's show loop: a small closed coaster track beside the race track
// with a decorative train of the player's coaster going round it, for while
// the hub is up. The caller shows and hides the returned root with the hub.
//
// Objects: ShowLoop (root, with the loop's spline), ShowLoop/TrackMesh,
// ShowLoop/MenuTrain (MenuCoastersHandler) with its cars MenuCar_0 .. _n.
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

struct ShowLoopDef {
  engine::Vec3 centre{16, 0, 24};  // world position of the loop's middle, on the ground
  float radius = 9;                // units
  float height = 1.5f;             // units above the ground
  int cars = 4;
  int coaster = 0;                 // coaster index of the train's look
};

engine::GameObject* BuildMenuShowLoop(engine::Scene& scene, const ShowLoopDef& def = {});

}  // namespace scenes
