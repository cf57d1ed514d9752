/*
 * Logs a message, writes it into the label and shows the strip.
 */
#include "popups/ToastHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void ToastHandler::Awake() {
  if (!Instance) Instance = this;
  if (Toast) Toast->SetActive(false);
}

void ToastHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void ToastHandler::ShowToast(const std::string& msg) {
  engine::Log::Info("toast: ", msg);
  if (ToastTxt) ToastTxt->text = msg;
  if (!Toast) return;
  // Switched off first, because an already active strip would not run its OnEnable again.
  Toast->SetActive(false);
  Toast->SetActive(true);
}
