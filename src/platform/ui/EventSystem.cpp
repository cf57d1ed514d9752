/*
 * Turns raw touches into pointer calls on UI components. Process first lays out the root canvases,
 * so hit tests use the current window size, then sends each touch to Begin, Move or End by its
 * finger id. Begin raycasts once and stores the receivers in a Press; later events go to those
 * receivers wherever the finger moves. Presses and the selected element share one static State,
 * and receivers are held as Refs because they can disappear between events.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/detail/UiWalker.h"

namespace engine {

namespace {

struct Press {
  int fingerId = 0;
  Ref<PointerTarget> press;  // receives down, up and click
  Ref<PointerTarget> drag;   // receives the drag once it starts
  Vec2 pressCanvas{0, 0};
  Vec2 lastCanvas{0, 0};
  // Stays true when the graphic hit has no receiver at all, so a plain panel still counts as UI.
  bool overUi = false;
  bool dragging = false;
  bool eligibleForClick = true;
  // The last value known to the press target; OnPressInside is called only when it changes.
  bool inside = true;
};

struct State {
  std::vector<Press> presses;
  Ref<PointerTarget> selected;
};

State& S() {
  static State s;
  return s;
}

// Walks from the object that was hit up to the root; the nearest enabled component that qualifies
// wins, so a label inside a button leads to the button.
template <class Pred>
PointerTarget* FindUp(GameObject& from, Pred&& takes) {
  for (Transform* t = &from.transform(); t; t = t->parent()) {
    for (PointerTarget* p : t->gameObject().GetComponents<PointerTarget>()) {
      if (p->isActiveAndEnabled() && takes(*p)) return p;
    }
  }
  return nullptr;
}

PointerTarget* PressTargetAt(Vec2 screen, Vec2 drawable) {
  const detail::UiHit hit = detail::RaycastUi(screen, drawable);
  if (!hit.graphic) return nullptr;
  return FindUp(hit.graphic->gameObject(), [](const PointerTarget& p) { return p.HandlesPress(); });
}

PointerEvent MakeEvent(const Press& p, const Touch& t, Vec2 drawable) {
  PointerEvent e;
  e.fingerId = t.fingerId;
  e.screenPosition = t.position;
  e.canvasPosition = ScreenToCanvas(t.position, drawable);
  e.pressPosition = p.pressCanvas;
  e.canvasDelta = e.canvasPosition - p.lastCanvas;
  return e;
}

void Begin(const Touch& t, Vec2 drawable) {
  State& s = S();
  Press p;
  p.fingerId = t.fingerId;
  p.pressCanvas = p.lastCanvas = ScreenToCanvas(t.position, drawable);
  const detail::UiHit hit = detail::RaycastUi(t.position, drawable);
  if (hit.graphic) {
    Input::ClaimPointer(t.fingerId);
    p.overUi = true;
    GameObject& go = hit.graphic->gameObject();
    p.press = FindUp(go, [](const PointerTarget& x) { return x.HandlesPress(); });
    p.drag = FindUp(go, [](const PointerTarget& x) { return x.HandlesDrag(); });
  }
  // Done before the receivers are filtered below: a press on anything but the selected element,
  // even on empty space, clears the selection.
  if (PointerTarget* sel = s.selected.get(); sel && sel != p.press.get()) EventSystem::SetSelected(nullptr);
  // A receiver that is not interactable is dropped without searching further up, so a disabled
  // button swallows the press instead of handing it to a parent.
  if (p.press && !p.press->InteractableInHierarchy()) p.press.reset();
  if (p.drag && !p.drag->InteractableInHierarchy()) p.drag.reset();
  const PointerEvent e = MakeEvent(p, t, drawable);
  if (PointerTarget* target = p.press.get()) target->OnPointerDown(e);
  // Skips the threshold when one component takes both press and drag and asks for it; the drag
  // then starts at the press point with a zero delta.
  if (PointerTarget* d = p.drag.get(); d && d->DragsAtOnce() && d == p.press.get()) {
    p.dragging = true;
    d->OnBeginDrag(e);
    d->OnDrag(e);
  }
  s.presses.push_back(p);
}

void Move(Press& p, const Touch& t, Vec2 drawable) {
  const PointerEvent e = MakeEvent(p, t, drawable);
  // Distance is measured from the press point, so slow movement adds up over frames until it
  // reaches the threshold.
  if (PointerTarget* d = p.drag.get(); d && !p.dragging &&
                                       glm::length(e.canvasPosition - p.pressCanvas) >= EventSystem::dragThreshold) {
    p.dragging = true;
    // A drag receiver other than the pressed one takes the finger over: the pressed one gets its
    // up event and no click follows. If both are the same component, it keeps the press and can
    // still be clicked.
    if (p.press.get() != d) {
      if (PointerTarget* pressed = p.press.get()) pressed->OnPointerUp(e);
      p.press.reset();
      p.eligibleForClick = false;
    }
    PointerEvent start = e;
    // The drag begins where the finger went down. Movement made in earlier frames below the
    // threshold shows in canvasPosition - pressPosition, not in the canvasDelta of the OnDrag that
    // follows.
    start.canvasPosition = p.pressCanvas;
    start.canvasDelta = {0, 0};
    d->OnBeginDrag(start);
  }
  if (PointerTarget* d = p.drag.get(); d && p.dragging && e.canvasDelta != Vec2(0)) d->OnDrag(e);
  if (PointerTarget* pressed = p.press.get()) {
    const bool inside = detail::HitsObject(pressed->gameObject(), t.position, drawable);
    if (inside != p.inside) pressed->OnPressInside(inside);
    p.inside = inside;
  }
  // Updated last, since MakeEvent computes the delta from the former position.
  p.lastCanvas = e.canvasPosition;
}

void End(Press& p, const Touch& t, Vec2 drawable) {
  // Delivers the final movement first; it may still turn the press into a drag and so rule out the
  // click.
  Move(p, t, drawable);
  const PointerEvent e = MakeEvent(p, t, drawable);
  if (PointerTarget* pressed = p.press.get()) {
    pressed->OnPointerUp(e);
    // A click needs a real end rather than a cancel, a target that is still interactable after its
    // up event, and a release over that same target.
    if (p.eligibleForClick && t.phase == TouchPhase::Ended && pressed->InteractableInHierarchy() &&
        PressTargetAt(t.position, drawable) == pressed) {
      pressed->OnPointerClick(e);
    }
  }
  if (PointerTarget* d = p.drag.get(); d && p.dragging) d->OnEndDrag(e);
}

Press* FindPress(int fingerId) {
  for (Press& p : S().presses) {
    if (p.fingerId == fingerId) return &p;
  }
  return nullptr;
}

}  // namespace

void EventSystem::Process() {
  const Vec2 drawable = Input::screenSize();
  for (Canvas* c : Canvas::RootCanvases()) c->UpdateLayout(drawable);
  std::vector<int> seen;
  for (int i = 0; i < Input::rawTouchCount(); ++i) {
    const Touch t = Input::GetRawTouch(i);
    seen.push_back(t.fingerId);
    Press* p = FindPress(t.fingerId);
    // A touch first seen when already ended still gets Begin and then End in this pass, so a very
    // short tap is not lost.
    if (!p && t.phase != TouchPhase::Canceled) {
      Begin(t, drawable);
      // Begin appends to the vector, so the press has to be looked up afresh.
      p = FindPress(t.fingerId);
      if (t.phase == TouchPhase::Began) continue;
    }
    if (!p) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      End(*p, t, drawable);
      std::erase_if(S().presses, [&](const Press& x) { return x.fingerId == t.fingerId; });
    } else {
      Move(*p, t, drawable);
    }
  }
  // A finger that vanished without an end (input reset) is let go without a click.
  std::vector<Press> gone;
  std::erase_if(S().presses, [&](const Press& x) {
    const bool vanished = std::find(seen.begin(), seen.end(), x.fingerId) == seen.end();
    if (vanished) gone.push_back(x);
    return vanished;
  });
  // These entries have already left the list, so handlers run on copies. The event carries the
  // last known canvas position, as there is no touch to read.
  for (const Press& p : gone) {
    PointerEvent e;
    e.fingerId = p.fingerId;
    e.canvasPosition = e.pressPosition = p.lastCanvas;
    if (PointerTarget* pressed = p.press.get()) pressed->OnPointerUp(e);
    if (PointerTarget* d = p.drag.get(); d && p.dragging) d->OnEndDrag(e);
  }
}

// Drops presses without up or end-drag calls; a finger still down is treated as a new press by the
// next Process.
void EventSystem::Reset() { S() = State{}; }

PointerTarget* EventSystem::selected() { return S().selected.get(); }

void EventSystem::SetSelected(PointerTarget* target) {
  State& s = S();
  PointerTarget* old = s.selected.get();
  if (old == target) return;
  // Stored before OnDeselect runs, so a handler that asks for selected() gets the new element.
  s.selected = target;
  if (old) old->OnDeselect();
}

bool EventSystem::typing() {
  auto* field = dynamic_cast<InputField*>(S().selected.get());
  return field && field->isFocused();
}

bool EventSystem::IsPointerOverUi(int fingerId) {
  const Press* p = FindPress(fingerId);
  return p && p->overUi;
}

}  // namespace engine
