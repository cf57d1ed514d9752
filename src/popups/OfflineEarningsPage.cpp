/*
 * Offers the coins earned while away and pays them once. Open works out the amount, shows it and
 * restarts the offline period. Either claim path then takes the single claim, starts the coin
 * effect, schedules the close and credits the coins.
 */
#include "popups/OfflineEarningsPage.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "popups/DateController.h"
#include "popups/PopUpSupport.h"

void OfflineEarningsPage::Awake() {
  if (!Instance) Instance = this;
  PopUpBase::Awake();
}

void OfflineEarningsPage::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// Hours that are zero, negative or not a number give 0. At 200 an hour, 2.9 hours count as 2 and
// give 400, while 7.9 count as 7, and their 1400 is cut to 1000.
int OfflineEarningsPage::Earnings(double hours, int perHour) {
  // Whole hours, capped at five: worked out wide, so that a clock years ahead
  // cannot overflow the product before the cap applies.
  if (!(hours > 0)) return 0;
  // The limit of 1e9 keeps even an infinite span within what the 64-bit cast can hold.
  const double whole = std::trunc(std::fmin(hours, 1e9));
  const std::int64_t amount = static_cast<std::int64_t>(perHour) * static_cast<std::int64_t>(whole);
  const std::int64_t cap = 5 * static_cast<std::int64_t>(perHour);
  return static_cast<int>(amount > cap ? cap : amount);
}

void OfflineEarningsPage::Open(double Hours) {
  Show();
  const int perHour = AdManager::instance ? AdManager::instance->OfflineBonus_Hour : 200;
  offlineEarningcount = Earnings(Hours, perHour);
  if (CoinsTxt) CoinsTxt->text = std::to_string(offlineEarningcount);
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'x', -1000);
  popup::PopIn(ClaimDouble.get(), 0.5f, 0.4f);
  popup::PopIn(Claim.get(), 0.5f, 0.6f);
  if (CoinsBlastEffect) CoinsBlastEffect->SetActive(false);
  if (DateController::Instance) DateController::Instance->SetOfflineEarningLastTime();
}

void OfflineEarningsPage::ClaimBtnClick() {
  popup::Click();
  // The page stays up for 1.5 s after a claim, and this stops further presses from paying in that
  // time.
  if (!TakeClaim()) return;
  if (CoinsBlastEffect) CoinsBlastEffect->SetActive(true);
  CloseLater(1.5f, [this] { Close(); });
  popup::ClaimCoins(offlineEarningcount);
}

void OfflineEarningsPage::Claim_DoubleClick() {
  popup::Click();
  popup::ShowRewarded([self = engine::Ref<OfflineEarningsPage>(this)] {
    if (self) self->_Claim_DoubleClick();
  });
}

void OfflineEarningsPage::_Claim_DoubleClick() {
  if (!TakeClaim()) return;
  // Doubled before ClaimCoins adds its bonus, so the bonus itself is not doubled: 400 pays 800
  // plus the bonus.
  offlineEarningcount = 2 * offlineEarningcount;
  if (CoinsBlastEffect) CoinsBlastEffect->SetActive(true);
  CloseLater(1.5f, [this] { Close(); });
  popup::ClaimCoins(offlineEarningcount);
}

void OfflineEarningsPage::Close() { Hide(); }
