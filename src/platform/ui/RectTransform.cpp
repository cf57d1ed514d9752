/*
 * Derives a rectangle on demand from its parent's rectangle, so reading one climbs the chain of
 * rect parents. Only the local position is stored; the anchored position is worked out from it. A
 * layout change would therefore shift the anchored positions, so the setters go through
 * ChangeLayout, which records them, applies the change and writes matching local positions back.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

// Lists a parent before its children, the order RestoreChildren relies on. A plain transform is
// skipped together with everything below it.
void Snapshot(RectTransform& rt, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  out.emplace_back(&rt, rt.anchoredPosition());
  for (Transform* c : rt.children()) {
    if (auto* r = RectTransform::Of(c)) Snapshot(*r, out);
  }
}

}  // namespace

Rect RectTransform::parentRect() const {
  if (auto* p = RectTransform::Of(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  const Vec2 parentSize = parentRect().size();
  // With a parent 1080 wide, anchors 0 to 1 and a size delta of -40, the width is 1040; pivot 0.5
  // then puts the left edge at -520.
  const Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& p) const {
  const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return p.min() + p.size() * anchor;
}

Vec2 RectTransform::anchoredPosition() const {
  return Vec2(localPosition()) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  // Set before the move, so OnPoseChanged does not treat this object as fresh and replace the
  // position.
  placed_ = true;
  const Vec2 lp = AnchorReference(parentRect()) + p;
  SetLocalPosition({lp.x, lp.y, localPosition().z});
}

// A rect without rect children (a slider's fill, moved every frame) keeps
// only its own anchored position; its parent's rectangle does not depend on
// it, so that is measured once.
template <class F>
void RectTransform::ChangeLayout(F&& change) {
  const bool rectChildren =
      std::any_of(children().begin(), children().end(), [](Transform* c) { return RectTransform::Of(c) != nullptr; });
  if (!rectChildren) {
    const Rect parent = parentRect();
    const Vec2 pos = Vec2(localPosition()) - AnchorReference(parent);
    // The anchored position has to be read before this call and the reference point after it,
    // because both depend on the anchors and pivot being changed.
    change();
    const Vec2 lp = AnchorReference(parent) + pos;
    if (Vec2(localPosition()) != lp) SetLocalPosition({lp.x, lp.y, localPosition().z});
    return;
  }
  std::vector<std::pair<RectTransform*, Vec2>> saved;
  Snapshot(*this, saved);
  // The snapshot must be complete by now: the children's anchored positions are measured against
  // the old rectangle.
  change();
  RestoreChildren(saved);
}

void RectTransform::RestoreChildren(const std::vector<std::pair<RectTransform*, Vec2>>& saved) {
  // Top-down: each anchored position depends only on its parent's rectangle.
  for (const auto& [rt, pos] : saved) {
    const Vec2 lp = rt->AnchorReference(rt->parentRect()) + pos;
    if (Vec2(rt->localPosition()) != lp) rt->SetLocalPosition({lp.x, lp.y, rt->localPosition().z});
  }
}

void RectTransform::SetAnchorMin(Vec2 a) {
  ChangeLayout([&] { anchorMin_ = a; });
}

void RectTransform::SetAnchorMax(Vec2 a) {
  ChangeLayout([&] { anchorMax_ = a; });
}

void RectTransform::SetAnchors(Vec2 lo, Vec2 hi) {
  ChangeLayout([&] {
    anchorMin_ = lo;
    anchorMax_ = hi;
  });
}

void RectTransform::SetPivot(Vec2 p) {
  ChangeLayout([&] { pivot_ = p; });
}

void RectTransform::SetSizeDelta(Vec2 d) {
  if (d == sizeDelta_) return;
  ChangeLayout([&] { sizeDelta_ = d; });
}

void RectTransform::SetSize(Vec2 size) {
  // Solves the size formula for the delta: 1000 units wide in a 1080 parent with anchors 0 to 1
  // gives -80.
  SetSizeDelta(size - parentRect().size() * (anchorMax_ - anchorMin_));
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsets(Vec2 lo, Vec2 hi) {
  // The size goes first, as the next line reads the new sizeDelta_. Offsets of 10 and -10 give a
  // delta of -20 and, at pivot 0.5, an anchored position of 10 - 10 = 0.
  SetSizeDelta(hi - lo);
  SetAnchoredPosition(lo + sizeDelta_ * pivot_);
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Mat4& m = localToWorldMatrix();
  auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
          at(r.x + r.width, r.y)};
}

void RectTransform::OnPoseChanged() {
  if (placed_ || !parent()) return;
  // First parenting of a fresh object: it starts at its anchor reference point,
  // so a new child reads anchored position 0 whatever its parent's pivot.
  placed_ = true;
  // A position already set by the caller is kept; only an object still at the origin is moved to
  // its reference point.
  if (localPosition() == Vec3(0.0f)) {
    const Vec2 lp = AnchorReference(parentRect());
    if (lp != Vec2(0.0f)) SetLocalPosition({lp.x, lp.y, 0.0f});
  }
}

RectRef::RectRef(RectTransform* rt) : rt_(rt), owner_(rt ? &rt->gameObject() : nullptr) {}

// The owner reference is tested rather than rt_, which is a raw pointer and does not notice
// destruction.
RectTransform* RectRef::get() const { return owner_ ? rt_ : nullptr; }

}  // namespace engine
