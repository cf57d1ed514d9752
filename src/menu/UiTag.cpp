/*
 * Attaches tags to menu objects and finds the objects again by them. Every search walks the tags
 * afresh, active scene first and persistent scene second, so no registry has to be kept in step
 * with objects that come and go. Button searches accept just what a player could press, judged by
 * visibility and interactability up the parent chain, while field searches fall back to a hidden
 * object.
 */
#include "menu/UiTag.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// Below this a scale or an opacity counts as nothing on screen.
constexpr float kNothing = 0.01f;

// Passes a null object through as a null tag, so callers may tag optional objects. Each call adds
// a further tag, which lets one object carry several.
UiTag* AddTag(GameObject* go, UiTag::Kind kind, const std::string& className, const std::string& name, int index,
              const std::string& argument) {
  if (!go) return nullptr;
  auto* tag = go->AddComponent<UiTag>();
  tag->kind = kind;
  tag->className = className;
  tag->name = name;
  tag->index = index;
  tag->argument = argument;
  return tag;
}

void Collect(const Scene& scene, std::vector<UiTag*>& out) {
  for (const auto& o : scene.objects()) {
    // Objects already marked for destruction may still be in the scene's list, and must not be
    // found.
    if (o->IsDestroyPending()) continue;
    for (UiTag* t : o->GetComponents<UiTag>()) out.push_back(t);
  }
}

}  // namespace

bool UiTag::Visible(const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  const RectTransform* self = RectTransform::Of(&go.transform());
  // The midpoint of two opposite corners is the centre, whatever the pivot: corners (0, 0) and
  // (100, 40) give (50, 20). An object without a rect skips the clipping test.
  const Vec2 centre = self ? (self->GetWorldCorners()[0] + self->GetWorldCorners()[2]) * 0.5f : Vec2(0, 0);
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    // Clipped away by a scroll view's viewport.
    if (self && t != &go.transform() && t->gameObject().GetComponent<RectMask2D>()) {
      if (const RectTransform* mask = RectTransform::Of(t)) {
        const auto c = mask->GetWorldCorners();
        // Sorted per axis, because a mirrored or rotated mask can have its first corner above or
        // to the right of the third.
        const Vec2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
        if (centre.x < lo.x || centre.x > hi.x || centre.y < lo.y || centre.y > hi.y) return false;
      }
    }
    // Climbs through the parents too, since a page scaled to zero hides children whose own scale
    // is 1. The absolute value keeps mirrored objects, with a scale of -1, visible.
    const Vec3& s = t->localScale();
    if (std::fabs(s.x) < kNothing || std::fabs(s.y) < kNothing) return false;
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->enabled() && g->alpha < kNothing) return false;
      if (g->enabled() && g->ignoreParentGroups) break;
    }
  }
  return true;
}

bool UiTag::Interactable(const GameObject& go) {
  const Button* b = go.GetComponent<Button>();
  if (!b || !b->interactable || !b->enabled()) return false;
  // Cleared by a group that ignores its parents. The climb stops only after the remaining groups
  // on that same object have been checked, as they still count.
  bool groupsCount = true;
  for (const Transform* t = &go.transform(); t && groupsCount; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable || !g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) groupsCount = false;
    }
  }
  return true;
}

std::vector<UiTag*> UiTag::All() {
  std::vector<UiTag*> tags;
  auto& scenes = Engine::Get().scenes();
  // The active scene may be asked for only when there is one; the persistent scene is searched
  // either way.
  if (scenes.hasActiveScene()) Collect(scenes.GetActiveScene(), tags);
  Collect(scenes.persistent(), tags);
  return tags;
}

GameObject* UiTag::FindButton(const std::string& className, const std::string& operation, int index,
                              const std::string& argument) {
  for (UiTag* t : All()) {
    // The index must match exactly, so -1 doesn't find entry 3 of a list. An empty argument is
    // looser and takes the first pressable match.
    if (t->kind != Kind::Button || t->className != className || t->name != operation || t->index != index) continue;
    if (!argument.empty() && t->argument != argument) continue;
    GameObject& go = t->gameObject();
    if (Visible(go) && Interactable(go)) return &go;
  }
  return nullptr;
}

GameObject* UiTag::FindField(const std::string& className, int index, const std::string& field) {
  // Remembers the first hidden match, returned only once no visible one has turned up.
  GameObject* hidden = nullptr;
  for (UiTag* t : All()) {
    if (t->kind != Kind::Field) continue;
    if (t->className != className || t->name != field || t->index != index) continue;
    // Where a page holds one field twice (a shown and a hidden copy), the shown one speaks.
    if (Visible(t->gameObject())) return &t->gameObject();
    if (!hidden) hidden = &t->gameObject();
  }
  return hidden;
}

UiTag* TagButton(GameObject* button, const std::string& className, const std::string& operation, int index,
                 const std::string& argument) {
  return AddTag(button, UiTag::Kind::Button, className, operation, index, argument);
}

UiTag* TagField(GameObject* go, const std::string& className, const std::string& field, int index) {
  return AddTag(go, UiTag::Kind::Field, className, field, index, "");
}

UiTag* TagPage(GameObject* root, const std::string& className) {
  return AddTag(root, UiTag::Kind::Page, className, "", -1, "");
}

UiTag* TagToast(GameObject* toast, const std::string& className) {
  return AddTag(toast, UiTag::Kind::Toast, className, "", -1, "");
}
