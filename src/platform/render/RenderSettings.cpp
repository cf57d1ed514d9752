/*
 * Picks the look by searching the scenes afresh on each call, so enabling, disabling or destroying
 * a component takes effect at the next one; among several, the first enabled one in object order
 * wins.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

static RenderSettings* FindLook(Scene& scene) {
  for (const auto& go : scene.objects()) {
    if (!go->activeInHierarchy() || go->IsDestroyPending()) continue;
    for (RenderSettings* r : go->GetComponents<RenderSettings>()) {
      if (r->enabled()) return r;
    }
  }
  return nullptr;
}

const RenderSettings* RenderSettings::Find() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  SceneManager& sm = e->scenes();
  if (sm.hasActiveScene()) {
    if (RenderSettings* r = FindLook(sm.GetActiveScene())) return r;
  }
  return FindLook(sm.persistent());
}

const RenderSettings& RenderSettings::current() {
  // Static, so the returned reference outlives the call.
  static const RenderSettings fallback;
  const RenderSettings* r = Find();
  return r ? *r : fallback;
}

}  // namespace engine
