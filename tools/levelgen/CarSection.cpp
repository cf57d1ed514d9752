#include "CarSection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "race/CoasterDetails.h"
#include "race/PathFollower.h"

namespace levelgen {

using engine::Vec2;

bool CarSection::FromTemplate(CarSection& out, std::string& error) {
  const CoasterDetails& coasters = CoasterDetails::Get();
  if (coasters.m_Coasters.empty() || !coasters.m_Coasters[0].CoasterPrefab) {
    error = "the coaster catalogue has no head-car template";
    return false;
  }
  engine::Engine engine;
  engine.scenes().Register("CarSection", [](engine::Scene&) {});
  engine.scenes().LoadImmediately("CarSection");
  engine::GameObject* car = engine::Instantiate(coasters.m_Coasters[0].CoasterPrefab);
  const PathFollower* follower = car ? car->GetComponent<PathFollower>() : nullptr;
  const engine::GameObject* body = follower ? follower->Mainchildobj.get() : nullptr;
  const engine::BoxCollider* box = body ? body->GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) {
    error = "the head car's body has no hit box";
    return false;
  }
  const engine::Vec3 pivot = body->transform().localPosition();
  out.pivot = {pivot.x, pivot.y};
  out.center = {box->center.x, box->center.y};
  out.size = {box->size.x, box->size.y};
  engine.Shutdown();
  return true;
}

namespace {

using Corners = std::array<Vec2, 4>;

Corners CornersOf(const CarSection& car, float leanDeg) {
  // A positive lean turns the body about its backward axis: clockwise seen from behind.
  const float a = -leanDeg * engine::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const Vec2 h = car.size * 0.5f;
  const Vec2 local[] = {car.center + Vec2(-h.x, -h.y), car.center + Vec2(h.x, -h.y), car.center + Vec2(h.x, h.y),
                        car.center + Vec2(-h.x, h.y)};
  Corners out;
  for (int i = 0; i < 4; ++i) out[i] = car.pivot + Vec2(local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c);
  return out;
}

// Overlap of the projections of both shapes on an axis (negative: a gap).
float Overlap(const Corners& car, const Corners& rect, const Vec2& axis) {
  float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
  for (const Vec2& p : car) a0 = std::min(a0, glm::dot(p, axis)), a1 = std::max(a1, glm::dot(p, axis));
  for (const Vec2& p : rect) b0 = std::min(b0, glm::dot(p, axis)), b1 = std::max(b1, glm::dot(p, axis));
  return std::min(a1, b1) - std::max(a0, b0);
}

}  // namespace

bool CarSection::Hits(const Rect& r, float leanDeg, float margin) const {
  const Corners car = CornersOf(*this, leanDeg);
  const Corners rect{Vec2(r.x0 - margin, r.y0 - margin), Vec2(r.x1 + margin, r.y0 - margin),
                     Vec2(r.x1 + margin, r.y1 + margin), Vec2(r.x0 - margin, r.y1 + margin)};
  const Vec2 edge0 = car[1] - car[0], edge1 = car[3] - car[0];
  const Vec2 axes[] = {{1, 0}, {0, 1}, glm::normalize(edge0), glm::normalize(edge1)};
  for (const Vec2& axis : axes) {
    if (Overlap(car, rect, axis) <= 0) return false;
  }
  return true;
}

bool DesignSideObstacle(const CarSection& car, float width, float height, float bottom, Rect& out) {
  bool found = false;
  float bestDepth = -1;
  for (float x0 = 0.0f; x0 <= 0.6f; x0 += 0.005f) {
    const Rect r{x0, x0 + width, bottom, bottom + height};
    if (!car.Hits(r, 0, -kHitDepth) || car.Hits(r, -kClearLean, kClearMargin)) continue;
    bool towardAlwaysHits = true;
    for (float lean = 0; lean <= kMaxLean && towardAlwaysHits; lean += 5) towardAlwaysHits = car.Hits(r, lean, -0.02f);
    if (!towardAlwaysHits) continue;
    // Prefer the deepest upright overlap: a small lean must not be enough.
    float depth = 0;
    while (depth < 0.5f && car.Hits(r, 0, -(depth + 0.005f))) depth += 0.005f;
    if (depth > bestDepth) {
      bestDepth = depth;
      out = r;
      found = true;
    }
  }
  return found;
}

}  // namespace levelgen
