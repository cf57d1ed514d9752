#include "platform/render/Camera.h"

#include <vector>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

// Enabled cameras of active objects, in the order they were enabled. Cameras
// are few and main() is asked every frame by several systems.
static std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Camera::OnEnable() { LiveCameras().push_back(this); }

void Camera::OnDisable() { std::erase(LiveCameras(), this); }

static Camera* FindCamera(const Scene& scene, bool needTag) {
  for (Camera* c : LiveCameras()) {
    const GameObject& go = c->gameObject();
    if (go.scene() != &scene || go.IsDestroyPending() || !go.activeInHierarchy()) continue;
    if (needTag && go.tag != "MainCamera") continue;
    return c;
  }
  return nullptr;
}

Camera* Camera::main() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  SceneManager& sm = e->scenes();
  for (bool needTag : {true, false}) {
    if (sm.hasActiveScene()) {
      if (Camera* c = FindCamera(sm.GetActiveScene(), needTag)) return c;
    }
    if (Camera* c = FindCamera(sm.persistent(), needTag)) return c;
  }
  return nullptr;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Rotation and position only: a scaled camera object does not stretch the view.
  const Transform& t = transform();
  const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // Camera space already looks down +z with x right, as the left-handed
  // projection expects; nothing is mirrored on the way to clip space.
  const float nearZ = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
  const float farZ = farClipPlane > nearZ * 1.001f ? farClipPlane : nearZ * 1.001f;
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect > 1e-6f ? aspect : 1.0f, nearZ, farZ);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const {
  const Vec4 cam = worldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix(aspect) * cam;
  if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, cam.z};
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, cam.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
  const Vec3 v = WorldToViewportPoint(world, aspect);
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

}  // namespace engine
