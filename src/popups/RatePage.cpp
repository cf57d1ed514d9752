/*
 * Takes the player from opening to an answer: Open clears the stars and both buttons, StarClick
 * lights stars and reveals one of the two buttons, and either button stores the flag, notifies
 * listeners and closes the page.
 */
#include "popups/RatePage.h"

#include "platform/core/GameObject.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/Prefs.h"
#include "popups/PopUpSupport.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void RatePage::Awake() {
  if (!instance) instance = this;
  PopUpBase::Awake();
}

void RatePage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void RatePage::Open() {
  Show();
  for (const auto& star : FillStars) SetActive(star, false);
  SetActive(RateBtn, false);
  SetActive(ThankYouBtn, false);
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
}

void RatePage::Close() { Hide(); }

void RatePage::StarClick(int StarCount) {
  popup::Click();
  SetActive(RateBtn, false);
  SetActive(ThankYouBtn, false);
  // The size test keeps a count above five inside the array.
  for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i) SetActive(FillStars[static_cast<size_t>(i)], true);
  SetActive(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
  popup::Click();
  engine::Prefs::SetString("IsRated", "true");
  engine::UrlOpener::Open(popup::StoreAppLink());
  // Raised after the flag is stored, so a listener reading "IsRated" already finds "true".
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePage::ThankYouClick() {
  popup::Click();
  engine::Prefs::SetString("IsRated", "true");
  RateSuccessCallBack.Invoke();
  Close();
}
