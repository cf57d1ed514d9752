/*
 * Decides whether an element may react, from its own state and the canvas groups on it and above
 * it, and converts canvas points to its local space.
 */
#include "platform/ui/PointerTarget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/detail/UiWalker.h"

namespace engine {

bool PointerTarget::InteractableInHierarchy() const {
  if (!IsInteractable() || !isActiveAndEnabled()) return false;
  // With no live group, the climb through the parents cannot change the answer.
  if (CanvasGroup::liveCount() == 0) return true;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || g->IsDestroyPending() || !g->enabled()) continue;
      if (!g->interactable) return false;
      // Groups higher up no longer count, even ones that block interaction.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

bool PointerTarget::CanvasToLocal(Vec2 canvasPoint, Vec2& local) const {
  Mat4 m;
  return detail::CanvasMatrix(gameObject(), m) && detail::ToLocal(m, canvasPoint, local);
}

}  // namespace engine
