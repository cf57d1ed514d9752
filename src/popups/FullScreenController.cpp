/*
 * Forces one switch out of and back into full screen, saving its key only after the delayed
 * return.
 */
#include "popups/FullScreenController.h"

#include "platform/services/Screen.h"
#include "platform/storage/Prefs.h"

void FullScreenController::Awake() {
  if (engine::Prefs::GetInt("EnableFullScreen", 0) != 0) return;
  engine::Screen::SetFullScreen(false);
  Invoke("EnterFullScreen", 1.0f, [] {
    engine::Screen::SetFullScreen(true);
    engine::Prefs::SetInt("EnableFullScreen", 1);
  });
}
