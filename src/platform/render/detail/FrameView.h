#pragma once
// Everything the passes of one frame share: the eye, the sun, the scene look
// and what was found to draw.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Camera;
class Light;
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

// One walk over the loaded scenes finds everything, with the same choices
// as Camera::main(), Light::main() and RenderSettings::Find().
struct SceneItems {
  std::vector<MeshRenderer*> renderers;
  // Renderers of objects switched off (or disabled): not drawn, but what
  // they would need is got ready.
  std::vector<MeshRenderer*> dormant;
  // Renderers drawn into the shadow map only, not into the view.
  std::vector<MeshRenderer*> shadowOnly;
  std::vector<ParticleSystem*> particles;
  // Index 0: the active scene, 1: the persistent scene.
  Camera* taggedCamera[2] = {nullptr, nullptr};
  Camera* firstCamera[2] = {nullptr, nullptr};
  Light* light[2] = {nullptr, nullptr};
  RenderSettings* look[2] = {nullptr, nullptr};

  Camera* camera() const;
  Light* sun() const { return light[0] ? light[0] : light[1]; }
  const RenderSettings* sceneLook() const { return look[0] ? look[0] : look[1]; }
};

inline Camera* SceneItems::camera() const {
  if (taggedCamera[0]) return taggedCamera[0];
  if (taggedCamera[1]) return taggedCamera[1];
  return firstCamera[0] ? firstCamera[0] : firstCamera[1];
}

}  // namespace engine::detail
