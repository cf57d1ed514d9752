#pragma once
// Routes the pointer to the UI, once per frame in the engine's input phase,
// right after Input::BeginFrame (see Ui::Install).
//
// A press lands on the topmost raycast-target graphic under the finger
// (canvases by sorting order, then hierarchy order: later siblings on top).
// Such a press claims the finger (Input::ClaimPointer), so the game's touch
// queries never see it: pressing a button or a panel does not steer the
// train; a press on empty space stays the game's. The press goes to the
// nearest element at or above that graphic that takes presses; a click is a
// press and release on the same element. Moving the finger more than
// dragThreshold hands the gesture to the nearest element that takes drags
// (the scroll view under the press); the pressed element then gets no click.
#include "platform/core/Math.h"

namespace engine {

class PointerTarget;

class EventSystem {
 public:
  // Distance a finger moves before a press becomes a drag, canvas units (20).
  static inline float dragThreshold = 20.0f;

  // One frame of pointer routing for every raw touch of this frame.
  static void Process();
  // Forgets presses and the selection (new engine, tests).
  static void Reset();

  // The element that has the keyboard (a focused input field), or nullptr.
  static PointerTarget* selected();
  static void SetSelected(PointerTarget* target);
  // An input field is taking typed text: keyboard shortcuts should hold off.
  static bool typing();
  // The finger's current press began on the UI.
  static bool IsPointerOverUi(int fingerId);
};

}  // namespace engine
