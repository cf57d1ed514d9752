#pragma once
// Everything the passes of one frame share: the eye, the sun, the scene look
// and what was found to draw.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class MeshRenderer;
class MeshFilter;
class ParticleSystem;
class RenderSettings;
}  // namespace engine

namespace engine::detail {

struct FrameView {
  Vec2 size{1, 1};  // drawable pixels
  bool hasCamera = false;
  Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  Vec3 cameraPos{0, 0, 0};
  Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
  float nearClip = 0.3f, farClip = 1000.0f, fovDeg = 60.0f;
  Vec4 background{0, 0, 0, 1};

  bool hasSky = false;  // a scene look exists; else the flat background
  const RenderSettings* look = nullptr;  // never null while drawing

  bool hasLight = false;
  Vec3 lightDir{0, -1, 0};  // direction the light travels
  Vec3 lightColor{0, 0, 0};  // colour x intensity
  float shadowStrength = 0;

  std::int64_t frame = 0;
  float time = 0;  // unscaled seconds, for animated UI effects
};

struct SceneItems {
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particles;
};

}  // namespace engine::detail
