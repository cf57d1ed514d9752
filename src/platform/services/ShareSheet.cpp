/*
 * Stores the latest share in one function-local static, then copies its text to the SDL clipboard
 * if video is initialised; without video, storing it already counts as success.
 */
#include "platform/services/ShareSheet.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct ShareState {
  std::string title, text;
};

ShareState& State() {
  static ShareState state;
  return state;
}

}  // namespace

bool ShareSheet::Share(const std::string& title, const std::string& text) {
  State() = {title, text};
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    // Only the text goes to the clipboard; a refusal returns false, yet the share stays stored.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      Log::Warn("share: the clipboard refused the text: ", SDL_GetError());
      return false;
    }
  } else {
    Log::Info("share: \"", title, "\" kept (no window system in this run)");
  }
  return true;
}

const std::string& ShareSheet::lastTitle() { return State().title; }
const std::string& ShareSheet::lastText() { return State().text; }
void ShareSheet::Reset() { State() = ShareState{}; }

}  // namespace engine
