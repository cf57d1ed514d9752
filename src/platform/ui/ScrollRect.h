#pragma once
// A scroll view: its content rectangle moves inside a viewport when dragged,
// keeps moving after release and slows down (inertia), and is held inside
// the viewport's edges (Clamped) or pulled back to them (Elastic).
// The content's anchored position is the scroll offset the pages use: with
// the content anchored and pivoted at the top, y = 725 scrolls 725 units down.
// Put a RectMask2D on the viewport to clip what lies outside it.
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public PointerTarget {
 public:
  // The moving rectangle (none).
  RectRef content;
  // The visible window; none = this object's rectangle.
  RectRef viewport;
  // Axes that scroll (vertical only).
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  // Seconds-ish stiffness of the pull back of Elastic movement (0.1).
  float elasticity = 0.1f;
  // Keeps moving after release (true), losing speed by decelerationRate per
  // second (0.135: 13.5 % of the speed is left after one second).
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Responds to the pointer (true).
  bool interactable = true;

  // The content's anchored position after every move.
  MultiHook<Vec2> onValueChanged;

  // Puts the content at this anchored position (the pages' scroll offsets)
  // and stops any motion; the movement rule applies from the next frame.
  void SetContentPosition(Vec2 anchoredPosition);
  Vec2 contentPosition() const;
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  // 0..1 per axis: 0 = left / bottom end, 1 = right / top end.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  bool dragging() const { return dragging_; }

  bool HandlesDrag() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move (in the viewport's space) to sit inside
  // the movement limits after moving by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetPosition(Vec2 anchored);
  bool ViewLocal(Vec2 canvasPoint, Vec2& local) const;

  Vec2 velocity_{0, 0};
  Vec2 dragStartPointer{0, 0};
  Vec2 dragStartContent{0, 0};
  Vec2 prevPosition_{0, 0};
  bool dragging_ = false;
};

}  // namespace engine
