#pragma once
// The device's back key (Escape on the desktop): one press goes to one
// handler. Screens that close on back register a closer while they are up;
// a press closes the topmost open one, and only when none is open does the
// game's own handler (the quit prompt) take it. A handler that uses a press
// itself marks it consumed so that no other handler acts on the same press.
//
//   int id = BackKey::Push([this] { return IsOpen(); }, [this] { Close(); });
//   ...
//   BackKey::Remove(id);
#include <cstdint>
#include <functional>

namespace engine {

class BackKey {
 public:
  // Registers a closer; the latest registered open one is the topmost.
  static int Push(std::function<bool()> isOpen, std::function<void()> close);
  static void Remove(int id);
  // Closes the topmost open registered screen; false when none is open.
  static bool CloseTopmost();
  // Whether any registered screen is open.
  static bool AnyOpen();
  // The press of this frame has been used.
  static void Consume();
  static bool ConsumedThisFrame();
  // Forgets every closer (tests).
  static void Clear();
};

}  // namespace engine
