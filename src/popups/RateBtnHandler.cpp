/*
 * Keeps the rate button usable only until the game has been rated. Start reads the saved flag and
 * hooks up the click, and a success callback from RatePage turns the button off while this
 * component is enabled.
 */
#include "popups/RateBtnHandler.h"

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "popups/PopUpSupport.h"
#include "popups/RatePage.h"

namespace {
void SetInteractable(engine::GameObject& go, bool on) {
  if (auto* b = go.GetComponent<engine::Button>()) b->interactable = on;
}
}  // namespace

void RateBtnHandler::OnEnable() {
  RatePage::RateSuccessCallBack.Add(this, "SuccessCallBack", [this] { SuccessCallBack(); });
}

// Uses the same owner and name as the Add in OnEnable, which is how the entry is found.
void RateBtnHandler::OnDisable() { RatePage::RateSuccessCallBack.Remove(this, "SuccessCallBack"); }

void RateBtnHandler::Start() {
  const bool rated = engine::Prefs::GetString("IsRated", "false") == "true";
  SetInteractable(gameObject(), !rated);
  if (auto* b = gameObject().GetComponent<engine::Button>()) {
    b->onClick.Add(this, "RateClicked", [this] { RateClicked(); });
  }
}

void RateBtnHandler::RateClicked() {
  popup::Click();
  // The flag is read again at each press, as it may have changed since Start.
  if (engine::Prefs::GetString("IsRated", "false") == "true") return;
  if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() { SetInteractable(gameObject(), false); }
void RateBtnHandler::FailCallBack() { SetInteractable(gameObject(), true); }
