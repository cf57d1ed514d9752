/*
 * Finds the light for the picture by scanning a scene's objects on each call, in their stored
 * order.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

static Light* FirstLight(Scene& scene) {
  for (const auto& go : scene.objects()) {
    if (!go->activeInHierarchy() || go->IsDestroyPending()) continue;
    // A disabled light is passed over, and a later one on the same object can still be picked.
    for (Light* l : go->GetComponents<Light>()) {
      if (l->enabled()) return l;
    }
  }
  return nullptr;
}

Light* Light::main() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  SceneManager& sm = e->scenes();
  if (sm.hasActiveScene()) {
    if (Light* l = FirstLight(sm.GetActiveScene())) return l;
  }
  return FirstLight(sm.persistent());
}

}  // namespace engine
