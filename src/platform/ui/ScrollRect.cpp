/*
 * Moves a content rectangle by its anchored position in response to drags, inertia and edge
 * limits. Bounds of view and content are compared in the view's space, and CalculateOffset turns
 * them into the correction that brings the content back to its limits. OnDrag places the content
 * directly; LateUpdate measures the speed while the drag lasts, then uses it to coast or spring
 * back after release. SetPosition serves this motion, while SetContentPosition is the outside jump
 * that also resets it.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/detail/UiWalker.h"

namespace engine {

namespace {

// Rubber-band resistance of an elastic view pulled past its end.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result grows ever more slowly and stays below viewSize: in a 1000 unit view, a pull of 200
  // gives about 99 and a pull of 1000 about 355.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the common engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has reached or crossed the target from the side it started on; it then
  // rests there instead of swinging back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// Maps the content's local points into the view's space. When the view is
// an ancestor of the content (the usual viewport/content pair) the local
// matrices between them are chained, so a panel above both that is scaled to
// nothing (a page growing from scale 0) does not turn the mapping singular;
// otherwise it goes through the world.
Mat4 ContentToView(const Transform& content, const Transform& view) {
  Mat4 m(1.0f);
  for (const Transform* t = &content; t; t = t->parent()) {
    if (t == &view) return m;
    // Each parent's matrix goes on the left, so a point passes through the content's own transform
    // first.
    m = glm::translate(Mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
        glm::scale(Mat4(1.0f), t->localScale()) * m;
  }
  return view.worldToLocalMatrix() * content.localToWorldMatrix();
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(&transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* v = View();
  if (!v) return {};
  const Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* v = View();
  const RectTransform* c = content.get();
  if (!v || !c) return {};
  const Rect r = c->rect();
  const Mat4 toView = ContentToView(*c, *v);
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  // All four corners are needed, because a rotated content can have its extremes at any of them.
  for (Vec2 corner : {r.min(), r.max(), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y)}) {
    const Vec2 p(toView * Vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  const Bounds view = ViewBounds();
  const Vec2 viewSize = view.max - view.min;
  Vec2 size = hi - lo;
  Vec2 centre = (hi + lo) * 0.5f;
  for (int a = 0; a < 2; ++a) {
    const float excess = viewSize[a] - size[a];
    if (excess > 0) {
      // Growing the bounds about a shifted centre keeps the pivot's edge in place. Content 400
      // high in a 1000 view with pivot y 1 has an excess of 600: the centre drops by 300, the half
      // height grows from 200 to 500, and the top edge stays put.
      centre[a] -= excess * (c->pivot()[a] - 0.5f);
      size[a] = viewSize[a];
    }
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset(0, 0);
  // A zero offset means no correction, which is also the result for an axis that does not scroll.
  if (movementType == ScrollMovement::Unrestricted || !content) return offset;
  const Bounds view = ViewBounds();
  Bounds b = ContentBounds();
  if (horizontal) {
    b.min.x += delta.x;
    b.max.x += delta.x;
    const float maxOffset = view.max.x - b.max.x;
    const float minOffset = view.min.x - b.min.x;
    // Negative means a gap at the view's left edge, so the content must go left. The small
    // tolerance keeps rounding errors from counting as a gap.
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    b.min.y += delta.y;
    b.max.y += delta.y;
    const float maxOffset = view.max.y - b.max.y;
    const float minOffset = view.min.y - b.min.y;
    // The top edge is tested first. If the content's top would be at 450 and the view's is at 500,
    // the offset is 50 upwards.
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

Vec2 ScrollRect::contentPosition() const {
  return content ? content->anchoredPosition() : Vec2(0);
}

void ScrollRect::SetPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 old = c->anchoredPosition();
  if (!horizontal) p.x = old.x;
  if (!vertical) p.y = old.y;
  // A non-finite position is refused before it reaches the transform, where later offsets would be
  // computed from it.
  if (p == old || !Finite(p)) return;
  c->SetAnchoredPosition(p);
  onValueChanged.Invoke(p);
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  velocity_ = {0, 0};
  if (p != c->anchoredPosition()) {
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(p);
  }
  // Without this, a jump during a drag would be measured as movement by the next LateUpdate and
  // turned into speed.
  prevPosition_ = p;
}

Vec2 ScrollRect::normalizedPosition() const {
  const Bounds view = ViewBounds();
  const Bounds b = ContentBounds();
  Vec2 n(0, 0);
  for (int a = 0; a < 2; ++a) {
    const float hidden = (b.max[a] - b.min[a]) - (view.max[a] - view.min[a]);
    // Content 3000 high in a 1000 view hides 2000; with 500 of it below the view the result is
    // 0.25. An axis with nothing hidden reads 0.
    n[a] = hidden > 0.001f ? Clamp01((view.min[a] - b.min[a]) / hidden) : 0.0f;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  const Bounds view = ViewBounds();
  const Bounds b = ContentBounds();
  Vec2 pos = contentPosition();
  for (int a = 0; a < 2; ++a) {
    const float hidden = (b.max[a] - b.min[a]) - (view.max[a] - view.min[a]);
    if (hidden <= 0) continue;
    // Shifts the content from its present lower edge to the wanted one. With 2000 hidden, a view
    // starting at -500 and n at 0.25, that edge belongs at -1000.
    pos[a] += (view.min[a] - Clamp01(n[a]) * hidden) - b.min[a];
  }
  SetContentPosition(pos);
}

bool ScrollRect::ViewLocal(Vec2 canvasPoint, Vec2& local) const {
  const RectTransform* v = View();
  Mat4 m;
  return v && detail::CanvasMatrix(v->gameObject(), m) && detail::ToLocal(m, canvasPoint, local);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content || !ViewLocal(e.canvasPosition, dragStartPointer)) return;
  dragStartContent = contentPosition();
  velocity_ = {0, 0};
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  Vec2 local;
  if (!dragging_ || !ViewLocal(e.canvasPosition, local)) return;
  // Measured from the start of the drag instead of adding up steps, so the content meets the
  // finger again after being held at an edge.
  Vec2 pos = dragStartContent + (local - dragStartPointer);
  const Vec2 offset = CalculateOffset(pos - contentPosition());
  pos += offset;
  if (movementType == ScrollMovement::Elastic) {
    const Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
      // The offset has already put the content at its edge; subtracting the damped part, which has
      // the same sign, lets it stick out a little. A pull 200 too far in a 1000 view ends about 99
      // past the edge.
      if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], view.max[a] - view.min[a]);
    }
  }
  SetPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  // The speed measurement below divides by dt.
  if (dt <= 0) return;
  const Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
    Vec2 pos = contentPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == ScrollMovement::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
        // Speeds under one unit per second become zero, so the motion comes to rest.
        velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // Raising the rate to dt makes the loss independent of frame rate: two steps of 0.5 s
        // multiply to the same 0.135 as one of 1 s.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
        pos[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    // Coasting may have carried pos over an edge, so it is corrected before it is applied.
    if (movementType == ScrollMovement::Clamped) pos += CalculateOffset(pos - contentPosition());
    SetPosition(pos);
  }
  if (dragging_ && inertia) {
    const Vec2 moved = (contentPosition() - prevPosition_) / dt;
    // Blends towards the latest speed to smooth out uneven pointer steps: a frame of 0.02 s takes
    // 20 % of the difference. The cap stops frames longer than 0.1 s from overshooting.
    velocity_ += (moved - velocity_) * std::min(1.0f, dt * 10);
  }
  prevPosition_ = contentPosition();
}

}  // namespace engine
