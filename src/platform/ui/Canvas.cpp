/*
 * Keeps a registry of enabled canvases, fits a canvas's rectangle to the window and lists the root
 * canvases in drawing order. RootCanvases filters and sorts the registry at each call, so changes
 * to order or hierarchy show up in the next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/CanvasScaling.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Canvases between OnEnable and OnDisable.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
long nextSerial = 0;
}  // namespace

RectTransform* Canvas::rectTransform() const {
  return RectTransform::Of(&gameObject().transform());
}

// The search starts at the parent, and a disabled canvas above does not count.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

void Canvas::UpdateLayout(Vec2 drawable) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  scale_ = CanvasScaleFactor(drawable);
  // An empty drawable falls back to the reference size. With a factor of 1, a 1080 x 2400 window
  // and pivot (0, 0), the position below becomes (0, -240): the rectangle reaches 240 units under
  // the reference.
  const Vec2 size = (drawable.x > 0 && drawable.y > 0 ? drawable : kCanvasReferenceSize) / scale_;
  if (rt->anchorMin() != Vec2(0.0f) || rt->anchorMax() != Vec2(0.0f)) rt->SetAnchors({0, 0}, {0, 0});
  rt->SetSizeDelta(size);
  // The window's centre is the reference rectangle's centre.
  const Vec3 lp(kCanvasReferenceSize * 0.5f + (rt->pivot() - Vec2(0.5f)) * size, 0.0f);
  if (rt->localPosition() != lp) rt->SetLocalPosition(lp);
}

void Canvas::Awake() {
  if (!rectTransform()) {
    Log::Error("Canvas on '", gameObject().name,
               "' needs a RectTransform: create the object with std::make_unique<RectTransform>()");
    return;
  }
  UpdateLayout(kCanvasReferenceSize);
}

void Canvas::OnEnable() {
  enableSerial_ = ++nextSerial;
  auto& reg = Registry();
  // A second entry would make RootCanvases list the canvas twice.
  if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

// Covers destruction without a prior OnDisable, which would leave a dangling pointer in the
// registry.
Canvas::~Canvas() { std::erase(Registry(), this); }

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry()) {
    if (c->isActiveAndEnabled() && !c->IsDestroyPending() && c->rectTransform() && c->isRootCanvas()) {
      out.push_back(c);
    }
  }
  auto key = [](const Canvas* c) {
    const Scene* s = c->gameObject().scene();
    // On equal sortingOrder, (0, 0, 5) sorts before (0, 1, 2): a negative build index loses to the
    // scene's canvases even when enabled earlier.
    const int persistent = s && s->buildIndex() < 0 ? 1 : 0;
    return std::tuple(c->sortingOrder, persistent, c->enableSerial_);
  };
  std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  return out;
}

}  // namespace engine
