/*
 * Shows the daily bonus and pays it through the plain or the video claim, whichever takes the
 * claim first. Open sets the amount and restarts the daily wait; a successful claim shows the coin
 * effect, schedules the close and credits the coins.
 */
#include "popups/DailyGiftPage.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "popups/DateController.h"
#include "popups/PopUpSupport.h"

void DailyGiftPage::Awake() {
  if (!Instance) Instance = this;
  PopUpBase::Awake();
}

void DailyGiftPage::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void DailyGiftPage::Open() {
  Show();
  if (CoinEffect) CoinEffect->SetActive(false);
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'x', -1000);
  // Without an AdManager the bonus falls back to 1000 coins.
  CoinsCount = AdManager::instance ? AdManager::instance->DailyBonus : 1000;
  if (RewardValueTxt) RewardValueTxt->text = std::to_string(CoinsCount);
  popup::PopIn(ClaimDouble.get(), 0.5f, 0.6f);
  popup::PopIn(Claim.get(), 0.5f, 0.8f);
  popup::ScaleFromZero(CloseBtn.get(), 0.5f, 2.5f);
  if (DateController::Instance) DateController::Instance->SetDailyGiftLastTime();
}

void DailyGiftPage::ClaimBtnClick() {
  popup::Click();
  if (!TakeClaim()) return;
  if (CoinEffect) CoinEffect->SetActive(true);
  CloseLater(1.5f, [this] { Close(); });
  popup::ClaimCoins(CoinsCount);
}

void DailyGiftPage::ClaimVideoBtnClick() {
  popup::Click();
  popup::ShowRewarded([self = engine::Ref<DailyGiftPage>(this)] {
    if (self) self->_ClaimVideoBtnClick();
  });
}

void DailyGiftPage::_ClaimVideoBtnClick() {
  if (!TakeClaim()) return;
  // The stored count itself is doubled, 1000 to 2000, so the TakeClaim check must come first: a
  // second pass would make it 4000.
  CoinsCount = 2 * CoinsCount;
  if (CoinEffect) CoinEffect->SetActive(true);
  CloseLater(1.5f, [this] { Close(); });
  popup::ClaimCoins(CoinsCount);
}

void DailyGiftPage::Close() { Hide(); }
