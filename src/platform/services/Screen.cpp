/*
 * Keeps the full-screen wish in one process-wide flag and applies it to the current GL window when
 * video is up; a failed switch is logged and leaves the flag as requested.
 */
#include "platform/services/Screen.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {
namespace {
bool gFullScreen = false;
}

void Screen::SetFullScreen(bool on) {
  gFullScreen = on;
  SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GL_GetCurrentWindow() : nullptr;
  if (!window) return;
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("screen: full-screen mode could not be ", on ? "entered" : "left", ": ", SDL_GetError());
  }
}

bool Screen::fullScreen() { return gFullScreen; }

}  // namespace engine
