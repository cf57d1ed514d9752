#pragma once
// The eye the scene is drawn from: the object's position, looking along its
// forward (+z) with its up (+y); x is to the right of the picture. The
// picture's aspect comes from the drawable (portrait on a phone-shaped window).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  // Vertical field of view in degrees. Default 60.
  float fieldOfView = 60.0f;
  // Distances of the near and far clip planes in world units. Defaults 0.3 and 1000.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Colour behind everything when the scene has no sky look (RenderSettings). Default light blue.
  Vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};

  // The camera the scene is drawn from: the enabled camera of an active
  // object tagged "MainCamera", else the first enabled camera; the active
  // scene is searched before the persistent one. nullptr when there is none.
  static Camera* main();

  // Keep the list of live cameras that main() picks from (no scene scan per call).
  void OnEnable() override;
  void OnDisable() override;

  // World to camera space: x right, y up, z forward (distance in front).
  Mat4 worldToCameraMatrix() const;
  // Camera space to clip space of the graphics API (x right, y up, depth -1..1
  // from near to far) for a picture of width / height = aspect.
  Mat4 projectionMatrix(float aspect) const;

  // Viewport point of a world position: x 0..1 left to right, y 0..1 bottom
  // to top, z the distance in front of the camera (negative: behind).
  Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;
  // The same in pixels of a screen of `screenSize`, origin bottom-left.
  Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
};

}  // namespace engine
