#pragma once
// The meshes of one coaster's cars, built once from its look and shared by
// every car made from its templates. Car space: origin on the track's centre
// line, +z forward, +y up; sizes in world units.
#include <array>
#include <memory>

#include "platform/core/Math.h"

namespace engine {
class Mesh;
}
struct CoasterLook;

struct CoasterCarMeshes {
  // Outer size of a car body; cars sit 0.75 apart on the track, so a car is shorter.
  static constexpr float kCarLength = 0.66f;
  static constexpr float kCarWidth = 0.9f;
  // Height of the seat the riders sit on, and their distance from the centre line.
  static constexpr float kSeatHeight = 0.4f;
  static constexpr float kRiderSide = 0.2f;
  // Radius of the shield bubble around a car.
  static constexpr float kBubbleRadius = 0.75f;
  static constexpr int kRiderLooks = 4;

  std::shared_ptr<engine::Mesh> shell;           // body shell in white: its material gives the colour
  std::shared_ptr<engine::Mesh> headDetails;     // chassis, wheels, seat, lap bar and nose, colours baked in
  std::shared_ptr<engine::Mesh> trailerDetails;  // the same without the nose
  std::shared_ptr<engine::Mesh> headGhost;       // the whole head car in one mesh, for the see-through look
  std::shared_ptr<engine::Mesh> trailerGhost;
  std::array<std::shared_ptr<engine::Mesh>, kRiderLooks> riders;  // seated figures, origin on the seat
  std::shared_ptr<engine::Mesh> bubble;          // shield sphere
  // Coarse twins of the shell, details and riders (half the sides, no small
  // parts): what far cars show, and the shell's shadow.
  std::shared_ptr<engine::Mesh> shellFar, headDetailsFar, trailerDetailsFar;
  std::array<std::shared_ptr<engine::Mesh>, kRiderLooks> ridersFar;
  // The riders as the chase camera sees them, from kMiddleDistance on:
  // fewer sides, the face's dots kept.
  std::array<std::shared_ptr<engine::Mesh>, kRiderLooks> ridersMiddle;
  // Outlines the details and riders cast their shadows with: the same extent
  // in plain boxes and few-sided rounds, finer than a shadow-map texel needs
  // (about 10 cm) and cheaper than the coarse twins. One rider outline serves
  // every look, so all riders' shadows draw in one call.
  std::shared_ptr<engine::Mesh> headDetailsShadow, trailerDetailsShadow, riderShadow;
  // Beyond this distance from the camera a car shows its coarse twins, world
  // units: there a car is under 40 pixels across at 540 x 960, and the chase
  // camera keeps the player's own cars nearer.
  static constexpr float kFarDistance = 20.0f;
  // Beyond this distance riders show their middle look: the chase camera
  // hangs five units over the track, the close camera two.
  static constexpr float kMiddleDistance = 4.5f;

  // shape 0..4: rounded, wedge, bullet, boxy, rocket (out of range reads as 0).
  static CoasterCarMeshes Build(const CoasterLook& look);
};
