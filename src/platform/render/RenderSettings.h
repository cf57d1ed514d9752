#pragma once
// The look of a scene: sky gradient, fog and ambient light. A component on
// any object of the scene (levels keep theirs on an environment object); the
// active scene's wins over the persistent scene's, and a scene without one
// gets the defaults below.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RenderSettings : public Component {
 public:
  // Sky colour straight up and at the horizon (and below it), linear RGB.
  // Defaults: a bright day sky.
  Vec3 skyTopColor{0.30f, 0.62f, 0.97f};
  Vec3 skyHorizonColor{0.80f, 0.92f, 1.00f};
  // Distance fog: none nearer than fogStart, full fogColor from fogEnd on
  // (world units). Defaults: on, horizon-coloured, 60 .. 260.
  bool fog = true;
  Vec3 fogColor{0.80f, 0.92f, 1.00f};
  float fogStart = 60.0f;
  float fogEnd = 260.0f;
  // Hemisphere ambient: light from above and from below. Lighting is scaled
  // so that a face turned to a high sun shows about its own colour: more
  // ambient lifts the shaded sides, it does not wash out the sunlit ones.
  // Defaults: soft blue, warm ground.
  Vec3 ambientSkyColor{0.44f, 0.49f, 0.60f};
  Vec3 ambientGroundColor{0.32f, 0.29f, 0.26f};

  // The look to draw with: the active scene's, else the persistent scene's,
  // else a default look.
  static const RenderSettings& current();
  // The same, but nullptr when no loaded scene has a look (the camera's
  // background colour is then drawn instead of the sky).
  static const RenderSettings* Find();
};

}  // namespace engine
