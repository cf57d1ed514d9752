/*
 * Resolves slash-separated names to UI objects and turns an object into a window position. Lookup
 * first follows the path down from scene roots, in the active scene and then the persistent one,
 * and after that tries active objects whose ancestry ends with the path. Without an engine there
 * are no scenes to search and nothing is found.
 */
#include "platform/ui/UiPath.h"

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/UiWalker.h"

namespace engine {

namespace {

std::vector<Scene*> LoadedScenes() {
  std::vector<Scene*> out;
  Engine* e = Engine::TryGet();
  if (!e) return out;
  if (e->scenes().hasActiveScene()) out.push_back(&e->scenes().GetActiveScene());
  out.push_back(&e->scenes().persistent());
  return out;
}

// Skips empty parts, so "/HUD//Start/" gives HUD and Start. The views point into the caller's
// string, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    if (slash != 0) parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// The object's name and its ancestors' end with parts.
bool EndsWith(const GameObject& go, const std::vector<std::string_view>& parts) {
  const Transform* t = &go.transform();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it, t = t->parent()) {
    if (!t || t->gameObject().name != *it) return false;
  }
  return true;
}

}  // namespace

GameObject* FindUiPath(const std::string& path) {
  const auto parts = Split(path);
  if (parts.empty()) return nullptr;
  std::string tail;
  for (size_t i = 1; i < parts.size(); ++i) (tail += i > 1 ? "/" : "") += parts[i];
  for (Scene* s : LoadedScenes()) {
    for (GameObject* root : s->rootObjects()) {
      if (root->IsDestroyPending() || root->name != parts[0]) continue;
      if (parts.size() == 1) return root;
      // A miss does not end the search: another root with the same name may hold the rest.
      if (Transform* t = root->transform().Find(tail)) return &t->gameObject();
    }
  }
  // Reached also when a root matched but the rest of the path was not found below it.
  for (Scene* s : LoadedScenes()) {
    for (const auto& o : s->objects()) {
      if (o->activeInHierarchy() && !o->IsDestroyPending() && EndsWith(*o, parts)) return o.get();
    }
  }
  return nullptr;
}

Vec2 UiCenterOnScreen(GameObject* go) {
  Mat4 m;
  Canvas* canvas = nullptr;
  auto* rt = go ? RectTransform::Of(&go->transform()) : nullptr;
  if (!rt || !detail::CanvasMatrix(*go, m, &canvas) || !canvas) return {-1, -1};
  const Vec2 drawable = Input::screenSize();
  canvas->UpdateLayout(drawable);
  // Taken again because the layout update may have changed the matrix; the first call served to
  // find the canvas.
  detail::CanvasMatrix(*go, m, &canvas);
  const Vec2 centre(m * Vec4(rt->rect().center(), 0, 1));
  return CanvasToScreen(centre, drawable);
}

}  // namespace engine
