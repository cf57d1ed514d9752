/*
 * Reads width and height from GLX for the drawable current on the calling thread, so it must run
 * where the context is bound.
 */
#include <epoxy/glx.h>

#include "app/DrawableSize.h"

namespace app {

engine::Vec2 GlxDrawableSize() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return {0, 0};
  unsigned w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace app
