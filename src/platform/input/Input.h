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
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       // window pixels, origin bottom-left
  Vec2 deltaPosition{0, 0};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The mouse reports as finger 0 and as mouse button 0.
inline constexpr int kMouseFinger = 0;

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

  // Makes the queued events this frame's state (engine input phase).
  static void BeginFrame();
  // Forgets all state and queued events (new engine, tests).
  static void Reset();
};

}  // namespace engine
