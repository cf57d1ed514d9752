#pragma once
// The sun: one directional light whose rays travel along the object's
// forward. The first enabled light of the active scene (then the persistent
// one) lights the picture; ambient light belongs to the scene look
// (RenderSettings).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Light : public Component {
 public:
  // Linear RGB of the light. Default warm white.
  Vec3 color{1.0f, 0.97f, 0.9f};
  // Multiplies color. Default 0.7. The sunlit-to-shaded contrast follows
  // intensity against the scene's ambient (RenderSettings); the overall
  // brightness is kept so that sunlit faces show about their own colour.
  float intensity = 0.7f;
  // How dark full shadow is, 0 (none) .. 1 (no sunlight at all). Default 0.55.
  float shadowStrength = 0.55f;

  // World direction the light travels (unit length).
  Vec3 direction() const;
  // The light that lights the picture, or nullptr.
  static Light* main();
};

}  // namespace engine
