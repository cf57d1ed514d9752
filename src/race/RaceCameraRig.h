#pragma once
// Builds the race camera: the rig object with its Camerahandler, the camera
// child "Main Camera" (tag "MainCamera") with the shake animator and the
// finish effect, the follow target, and the train-length overlay on the HUD.
//
//   CameraRig (Camerahandler, CameraFeel)  moved and turned by the chase; booster and hit looks
//     Main Camera (Camera, Animator)   local pitch eased, shakes
//       FinishEffect (ParticleSystem)  confetti in front of the lens
//   CameraFollowTarget                 attached to the head car's body at set-up
//   <overlayParent>/Availablecoasterset (Image) / Availablecoasterstext (Text)
//   <overlayParent>/HitFlash (Image), <overlayParent>/SpeedLines/Line_N (Image)
#include "platform/core/Math.h"

class Camerahandler;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

struct RaceCameraRigDef {
  // Normal chase view in the head car body's space, units: behind and high
  // above the head car, so that the sight line to it runs steeply down over
  // the trailers (a long train never hides it) and a portrait picture shows
  // the head car below its middle and the track ahead with its next obstacle.
  engine::Vec3 chaseOffset{0, 5.2f, -4.6f};
  // Vertical field of view of the camera, degrees (62).
  float fieldOfView = 62;
  // Distance of the far clip plane, units: past the fog's end (600).
  float farClipPlane = 600;
  // Distance of the near clip plane, units: the riders of the car behind the
  // head car in the close chase view are nearer than this and cut away,
  // rather than filling the picture (1).
  float nearClipPlane = 1.0f;
  // The HUD canvas (or a rectangle on it) that gets the train-length overlay;
  // null: no overlay.
  engine::Transform* overlayParent = nullptr;
};

// Creates the objects in `scene` (which is being built) and returns the rig.
Camerahandler* BuildRaceCamera(engine::Scene& scene, const RaceCameraRigDef& def = {});
