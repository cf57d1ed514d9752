#pragma once
// The size a window's frame is drawn at. The window system's own size of the
// GL drawable wins over what SDL reports: without a window manager, SDL takes
// a full-screen request (F11) as done and reports the screen's size although
// the window never changed, and a picture drawn for that size shows only its
// lower-left part (a second toggle does not undo it). The size is read again
// every frame, so the viewport and the canvas follow every toggle and resize.
#include <functional>

#include "platform/core/Math.h"

namespace app {

class DrawableSize {
 public:
  // `reported`: SDL's drawable size; `actual`: the window system's, (0, 0)
  // when it cannot tell (no GLX drawable, e.g. on Wayland).
  DrawableSize(std::function<engine::Vec2()> reported, std::function<engine::Vec2()> actual)
      : reported_(std::move(reported)), actual_(std::move(actual)) {}

  // Pixels to draw this frame at; never below 1 x 1 (a minimised window reports 0).
  engine::Vec2 Current() const;
  // True when the last Current() found SDL's size and the window system's apart.
  bool disagreed() const { return disagreed_; }

 private:
  std::function<engine::Vec2()> reported_, actual_;
  mutable bool disagreed_ = false;
};

// The X server's size of the current GL context's drawable; (0, 0) when no
// GLX context is current. Only for a window of SDL's x11 driver, whose GL
// goes through GLX. Kept in its own file: Xlib's macros clash with the
// engine's names.
engine::Vec2 GlxDrawableSize();

}  // namespace app
