/*
 * Builds the store link, shares it below a line of text and shows the toast only if the share
 * sheet reports success. The first live handler stays registered.
 */
#include "popups/NativeShareHandler.h"

#include "ads/AdManager.h"
#include "platform/services/ShareSheet.h"
#include "popups/PopUpSupport.h"

void NativeShareHandler::Awake() {
  if (!Instance) Instance = this;
}

void NativeShareHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void NativeShareHandler::NativeShareLink() {
  appUrl = popup::StoreWebLink();
  const bool shared = engine::ShareSheet::Share(popup::ProductName(), "All New Exciting Game\n" + appUrl);
  if (shared && AdManager::instance) AdManager::instance->ShowToast("Link copied to the clipboard");
}
