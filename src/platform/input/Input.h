#pragma once
// Touches, the mouse as one finger, and keys, read by the game once per frame.
// Everything arrives through the Inject* calls (the window back end, tests and
// the autoplay bot use the same path), queued, and becomes this frame's state
// in BeginFrame, which the engine calls in its input phase.
//
// Positions are window pixels with the origin at the bottom-left corner and y
// up. A pointer that the UI claims (a press that began on an interactable UI
// element) is not reported to the game's touch and mouse queries for its whole
// life, so pressing a button never steers the train.
//
// Queue rule: events apply in the order injected, but one pointer or key shows
// at most one press and one release per frame. A release queued in the frame
// its press appears (or a press queued in the frame its release appears) waits
// for the next BeginFrame, so a press and release between two frames reads as
// Began (down) in one frame and Ended (up) in the next, never lost.
//
// Main thread only. Touches are listed in the order their fingers went down.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       // window pixels, origin bottom-left
  Vec2 deltaPosition{0, 0};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;          // taps in a quick series at about one spot, this one included
};

// The mouse reports as finger 0 and as mouse button 0.
inline constexpr int kMouseFinger = 0;

// One feeding call as it was made, for a recorder of the game's input: the
// window, the script driver and the bot all feed through Inject*, so a
// listener sees every touch, key and text of a run in the order given.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text, FocusLost };
  Kind kind = Kind::PointerDown;
  int fingerId = 0;      // pointer kinds
  Vec2 pixels{0, 0};     // PointerDown, PointerMove, PointerUp: window pixels, origin bottom-left
  std::string text;      // KeyDown, KeyUp: the key name in lower case; Text: the UTF-8 text
};

class Input {
 public:
  // ---- what the game reads (claimed pointers excluded) --------------------
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  // Keys by name: "A".."Z", "0".."9", "Space", "Escape", "Return", "Backspace",
  // "LeftShift", "RightShift", "LeftControl", "RightControl", "F11", ...
  // Names match without regard to case.
  // True for a name above (any case): what scripts may press.
  static bool IsKeyName(std::string_view key);
  // The known key names, for error messages.
  static std::string KeyNamesText();
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // Text typed this frame (for input fields).
  static const std::string& inputString();

  // ---- what the UI reads (every pointer) ---------------------------------
  static int rawTouchCount();
  static Touch GetRawTouch(int index);
  // Hides this finger from the game's queries until it ends.
  static void ClaimPointer(int fingerId);
  static bool IsClaimed(int fingerId);

  // Window drawable size in pixels (default 1080 x 1920).
  static Vec2 screenSize();
  static void SetScreenSize(Vec2 pixels);

  // ---- feeding -------------------------------------------------------------
  static void InjectPointerDown(int fingerId, Vec2 pixels);
  static void InjectPointerMove(int fingerId, Vec2 pixels);
  static void InjectPointerUp(int fingerId, Vec2 pixels);
  static void InjectKeyDown(std::string_view key);
  static void InjectKeyUp(std::string_view key);
  static void InjectText(std::string_view utf8);
  // The system took the pointer away (gesture recogniser, window lost): the
  // touch ends with phase Canceled.
  static void InjectPointerCancel(int fingerId);
  // Window focus lost: every pointer that is down cancels and every held key
  // is released, so nothing sticks down while the player is elsewhere.
  static void InjectFocusLost();

  // Called with every Inject* call before it is queued; empty to stop.
  static void SetListener(std::function<void(const InputEvent&)> listener);

  // Makes the queued events this frame's state (engine input phase).
  static void BeginFrame();
  // Forgets all state, queued events and the listener (new engine, tests).
  static void Reset();
  // Registers BeginFrame as the engine's input phase. Install before the UI
  // event system so the UI sees this frame's pointers and can claim them
  // before any Update reads them.
  static void Install(Engine& engine);
};

}  // namespace engine
