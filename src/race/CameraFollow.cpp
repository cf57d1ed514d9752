#include "race/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using engine::Vec3;

void CameraFollow::Start() {
  velocity = {0, 0, 0};
  if (!Target || !camTransform) return;
  Offset = camTransform->transform().position() - Target->transform().position();
}

void CameraFollow::LateUpdate() {
  if (!Target || !camTransform) return;
  const Vec3 goal = Target->transform().position() + Offset;
  engine::Transform& cam = camTransform->transform();
  cam.SetPosition(SmoothDamp(cam.position(), goal, velocity, SmoothTime, engine::Time::deltaTime()));
  transform().LookAt(Target->transform().position());
}

Vec3 CameraFollow::SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt) {
  if (dt <= 0) return current;
  // A spring with damping ratio 1 and angular frequency 2 / smoothTime,
  // integrated with the rational approximation of exp(-x) that stays stable
  // for any frame time.
  const float omega = 2.0f / std::max(1e-4f, smoothTime);
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  Vec3 result = target + (change + temp) * decay;
  // Never overshoot: a step that passes the target stops on it.
  if (glm::dot(target - current, result - target) > 0) {
    result = target;
    velocity = {0, 0, 0};
  }
  return result;
}
