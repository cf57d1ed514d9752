#pragma once
// The Transform of a UI object: a rectangle placed inside its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta, all in
// canvas units (the canvas is 1080 x 1920 units at its reference size; y up).
//
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//   localPosition.xy = the anchor reference point + anchoredPosition, where the
//                      reference point is lerp(anchorMin, anchorMax, pivot)
//                      inside the parent's rectangle.
//
// anchoredPosition is read back from localPosition, so tweens that move the
// local position and code that sets the anchored position agree. When this
// rectangle's size, anchors or pivot change, every child keeps its anchored
// position and size delta (the children follow their anchors).
// localRotation and localScale turn and scale the rectangle about its pivot;
// local z does not change what is drawn (an overlay canvas is flat).
//
// Create UI objects with
//   scene.CreateObject(name, parent, std::make_unique<RectTransform>())
// or the helpers of UiFactory.h.
#include <array>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

// An axis-aligned rectangle: x, y is the bottom-left corner (y up).
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  static Rect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

class RectTransform : public Transform {
 public:
  RectTransform() { isRect_ = true; }
  // The transform as a rect, or nullptr for a plain transform (no RTTI walk).
  static RectTransform* Of(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
  static const RectTransform* Of(const Transform* t) {
    return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
  }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Position of the pivot relative to the anchor reference point, canvas units.
  Vec2 anchoredPosition() const;

  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p);
  void SetSizeDelta(Vec2 d);
  void SetAnchoredPosition(Vec2 p);
  // Sets the size (canvas units) keeping the anchors: sizeDelta absorbs it.
  void SetSize(Vec2 size);
  // Edges relative to the anchor corners: offsetMin = bottom-left, offsetMax = top-right.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

  // The rectangle in this object's own space, relative to its pivot.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The parent's rectangle (zero for a root or a parent that is not a RectTransform).
  Rect parentRect() const;
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;

  // Extra uniform scale about the rectangle's centre for drawing and
  // hit-testing only (1); the pressed feedback of buttons drives it so that
  // tweens keep localScale.
  float drawScale = 1.0f;

 protected:
  void OnPoseChanged() override;

 private:
  Vec2 AnchorReference(const Rect& parent) const;
  // Runs a change of this rectangle's layout, then puts this object and its
  // children back at their anchored positions.
  template <class F>
  void ChangeLayout(F&& change);
  void RestoreChildren(const std::vector<std::pair<RectTransform*, Vec2>>& saved);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  // False until the object first has a parent: a new child starts at anchored position 0.
  bool placed_ = false;
};

// A reference to a RectTransform that reads as empty once its object is
// destroyed (transforms are not engine objects; their GameObject is).
class RectRef {
 public:
  RectRef() = default;
  RectRef(std::nullptr_t) {}
  RectRef(RectTransform* rt);
  RectTransform* get() const;
  RectTransform* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = RectRef(); }

 private:
  RectTransform* rt_ = nullptr;
  Ref<GameObject> owner_;
};

}  // namespace engine
