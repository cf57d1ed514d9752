/*
 * Runs a gift-box offer from opening to payout. Open shows the panel, and the continue button asks
 * for a rewarded video. Only the reward callback takes the claim, hides the box, draws a
 * configured amount and hands it to the coins pop-up or the wallet callback.
 */
#include "popups/GiftBoxPopUp.h"

#include <random>

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "popups/CallbacksController.h"
#include "popups/CoinsAddedPopUp.h"
#include "popups/PopUpSupport.h"

namespace {

// Its own random source: a gift box never shifts the draws a race makes.
int DrawPosition(int count) {
  // Seeded once, on the first draw. The range needs count to be at least 1, which the empty-list
  // return in _ContinueBtnClick ensures.
  static std::mt19937 random{static_cast<std::mt19937::result_type>(engine::Random::SeedFor("gift-box"))};
  return std::uniform_int_distribution<int>(0, count - 1)(random);
}

}  // namespace

void GiftBoxPopUp::Awake() {
  if (!instance) instance = this;
  PopUpBase::Awake();
}

void GiftBoxPopUp::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void GiftBoxPopUp::Open() {
  Show();
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
  popup::PopIn(NoThanksBtn.get(), 0.5f, 1.5f);
}

void GiftBoxPopUp::ContinueBtnClick() {
  popup::Click();
  popup::ShowRewarded([self = engine::Ref<GiftBoxPopUp>(this)] {
    if (self) self->_ContinueBtnClick();
  });
}

void GiftBoxPopUp::_ContinueBtnClick() {
  // Must come before Close, because TakeClaim refuses once the pop-up is hidden.
  if (!TakeClaim()) return;
  Close();
  const Ad_Configs* configs = AdManager::instance ? AdManager::instance->M_Ad_Configs.get() : nullptr;
  if (!configs || configs->GiftBoxCoinsList.empty()) {
    // A box with no amounts to draw from holds nothing (instead of reading past the list).
    engine::Log::Warn("pop-ups: the gift box has no amounts (GiftBoxCoinsList is empty); nothing given");
    return;
  }
  const int count = static_cast<int>(configs->GiftBoxCoinsList.size());
  int r = draw ? draw(count) : DrawPosition(count);
  // An index out of range from a replaced draw falls back to the first amount: with 3 amounts, 3
  // becomes 0.
  if (r < 0 || r >= count) r = 0;
  const int amount = configs->GiftBoxCoinsList[static_cast<size_t>(r)];
  if (configs->CoinsAddedPopDesign == 1.0f && CoinsAddedPopUp::instance) {
    CoinsAddedPopUp::instance->Open(amount, RewardDescType::Gift);
  } else if (CallbacksController::instance) {
    CallbacksController::instance->AddCoins(amount);
  }
}

void GiftBoxPopUp::NoThanksBtnClick() {
  popup::Click();
  Close();
}

void GiftBoxPopUp::Close() { Hide(); }
