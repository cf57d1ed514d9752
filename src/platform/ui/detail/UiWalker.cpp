/*
 * Walks a canvas tree from its root, handing each active object to a visitor together with its
 * accumulated matrix, group state and mask box. RaycastUi and HitsObject are two such visitors.
 * Both update the canvas layout first, convert the screen point to canvas space, then undo each
 * node's matrix to test the point in that object's own space. State travels down by copying the
 * parent's node, so one sibling's groups and masks never reach another.
 */
#include "platform/ui/detail/UiWalker.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/CanvasScaling.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace engine::detail {

Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Mat4(1.0f), t.localScale());
  auto* rt = RectTransform::Of(&t);
  if (rt && rt->drawScale != 1.0f) {
    // The pressed look shrinks towards the rectangle's centre, whatever the pivot.
    const Vec3 c(rt->rect().center(), 0.0f);
    // Applied right to left: centre to the origin, scale, then back. With centre (10, 0) and
    // drawScale 0.9 the point (20, 0) becomes (10, 0), (9, 0) and finally (19, 0). Children
    // inherit this through the node matrix.
    m = m * glm::translate(Mat4(1.0f), c) * glm::scale(Mat4(1.0f), Vec3(rt->drawScale, rt->drawScale, 1.0f)) *
        glm::translate(Mat4(1.0f), -c);
  }
  return m;
}

bool CanvasMatrix(const GameObject& go, Mat4& out, Canvas** rootCanvas) {
  // The topmost enabled canvas above (or on) the object is the root.
  const Transform* root = nullptr;
  Canvas* canvas = nullptr;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    // The search goes on after a match, so with nested canvases the outermost enabled one wins.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) {
      root = t;
      canvas = c;
    }
  }
  if (!root) return false;
  Mat4 m(1.0f);
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    // Each parent multiplies from the left, so a point passes through the object's own pose first
    // and the root's pose last.
    m = LocalMatrix(*t) * m;
    if (t == root) break;
  }
  out = m;
  if (rootCanvas) *rootCanvas = canvas;
  return true;
}

Rect Bounds(const Mat4& m, const Rect& r) {
  Vec2 lo(1e30f), hi(-1e30f);
  // Under rotation any corner can be the extreme one, so all four are transformed.
  for (Vec2 c : {r.min(), Vec2(r.x, r.y + r.height), r.max(), Vec2(r.x + r.width, r.y)}) {
    const Vec2 p(m * Vec4(c, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo, hi);
}

bool ToLocal(const Mat4& m, Vec2 p, Vec2& local) {
  // The plane z = 0 of own space as seen on the flat canvas: a 2D affine map.
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (std::abs(det) < 1e-9f) return false;
  const Vec2 q = p - Vec2(m[3][0], m[3][1]);
  // Inverse of the 2x2 part after removing the translation. With scale 2 and translation (10, 0),
  // the point (14, 6) gives q = (4, 6), det = 4 and local (2, 3).
  local = {(d * q.x - b * q.y) / det, (-c * q.x + a * q.y) / det};
  return true;
}

namespace {

Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 lo = glm::max(a.min(), b.min());
  // Raising hi to at least lo turns disjoint boxes into an empty one instead of a negative size:
  // spans 0..2 and 5..8 give 5..5.
  const Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
  return Rect::FromMinMax(lo, hi);
}

void Visit(GameObject& go, const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
  // Returning before the visit drops the whole subtree.
  if (!go.activeSelf() || go.IsDestroyPending()) return;
  UiNode node = parent;
  node.object = &go;
  node.rect = RectTransform::Of(&go.transform());
  node.matrix = parent.matrix * LocalMatrix(go.transform());
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Under a parent alpha of 0.5, a group with alpha 0.8 yields 0.4, or 0.8 when it ignores its
    // parents. Ignoring also discards earlier groups on this same object.
    if (g->ignoreParentGroups) {
      node.alpha = g->alpha;
      node.interactable = g->interactable;
      node.blocksRaycasts = g->blocksRaycasts;
    } else {
      node.alpha *= g->alpha;
      node.interactable = node.interactable && g->interactable;
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
  }
  if (node.rect) {
    if (RectMask2D* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
      // The clip is an axis-aligned canvas box, so a rotated mask clips to its bounding box. It is
      // set before the visit and therefore applies to the mask's own object too.
      const Rect box = Bounds(node.matrix, node.rect->rect());
      node.clip = node.clipped ? Intersection(node.clip, box) : box;
      node.clipped = true;
    }
  }
  visit(node);
  for (Transform* child : go.transform().children()) Visit(child->gameObject(), node, visit);
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  UiNode top;
  GameObject& root = canvas.gameObject();
  // The canvas root is placed in canvas space by its own local pose only.
  top.matrix = Mat4(1.0f);
  Visit(root, top, visit);
}

UiHit RaycastUi(Vec2 screen, Vec2 drawable) {
  UiHit hit;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    canvas->UpdateLayout(drawable);
    const Vec2 p = ScreenToCanvas(screen, drawable);
    WalkCanvas(*canvas, [&](const UiNode& n) {
      if (!n.blocksRaycasts || !n.rect) return;
      if (n.clipped && !n.clip.Contains(p)) return;
      Vec2 local;
      if (!ToLocal(n.matrix, p, local)) return;
      const Rect r = n.rect->rect();
      for (Graphic* g : n.object->GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget || !g->HitTest(local, r)) continue;
        // Each later hit overwrites the earlier one, leaving the last in drawing order. A
        // non-interactable graphic is still recorded, so it hides whatever lies beneath it.
        hit = {g, canvas, p, n.interactable};
      }
    });
  }
  return hit;
}

bool HitsObject(const GameObject& go, Vec2 screen, Vec2 drawable) {
  bool inside = false;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    canvas->UpdateLayout(drawable);
    const Vec2 p = ScreenToCanvas(screen, drawable);
    WalkCanvas(*canvas, [&](const UiNode& n) {
      if (n.object != &go || !n.rect) return;
      Vec2 local;
      inside = (!n.clipped || n.clip.Contains(p)) && ToLocal(n.matrix, p, local) && n.rect->rect().Contains(local);
    });
  }
  return inside;
}

}  // namespace engine::detail
