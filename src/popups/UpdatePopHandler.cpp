/*
 * Shows the update notice and sends the player to the store page on request.
 */
#include "popups/UpdatePopHandler.h"

#include "platform/services/UrlOpener.h"
#include "popups/PopUpSupport.h"

void UpdatePopHandler::Awake() {
  if (!Instance) Instance = this;
  PopUpBase::Awake();
}

void UpdatePopHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UpdatePopHandler::Open() {
  Show();
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
}

void UpdatePopHandler::Close() {
  popup::Click();
  Hide();
}

void UpdatePopHandler::UpdateClick() {
  popup::Click();
  // There is no Hide here, so the notice still stands when the player returns.
  engine::UrlOpener::Open(popup::StoreAppLink());
}
