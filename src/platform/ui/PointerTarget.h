#pragma once
// The base of UI elements that answer the pointer (buttons, toggles, sliders,
// input fields, scroll views). The EventSystem sends a press to the nearest
// element at or above the graphic under the finger that takes presses, and a
// drag to the nearest one that takes drags; an element that is not
// interactable still stops the search (it swallows the press).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct PointerEvent {
  int fingerId = 0;
  Vec2 screenPosition{0, 0};  // window pixels, origin bottom-left
  Vec2 canvasPosition{0, 0};  // canvas units
  Vec2 pressPosition{0, 0};   // canvas units where the press began
  Vec2 canvasDelta{0, 0};     // canvas units moved since the previous event
};

class PointerTarget : public Component {
 public:
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  // A drag that starts with the press, without the movement threshold (sliders).
  virtual bool DragsAtOnce() const { return false; }
  // This element's own interactable switch.
  virtual bool IsInteractable() const { return true; }

  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  // Press ended, or handed over to a drag.
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  // Press and release on this element without a drag in between.
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
  // While pressed: whether the finger is over the element (pressed look).
  virtual void OnPressInside(bool /*inside*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnEndDrag(const PointerEvent& /*e*/) {}
  // Another element was pressed or the selection was cleared (input fields).
  virtual void OnDeselect() {}

  // IsInteractable and every CanvasGroup above allows interaction.
  bool InteractableInHierarchy() const;
  // A canvas point in this object's own space (units relative to its pivot);
  // false when the object is not below a canvas.
  bool CanvasToLocal(Vec2 canvasPoint, Vec2& local) const;
};

}  // namespace engine
