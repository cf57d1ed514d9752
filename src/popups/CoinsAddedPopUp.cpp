/*
 * Shows a coin amount with a line chosen by reward reason, then pays it once, or twice over after
 * a rewarded video. Open stores the amount that both claim paths later pay, so it must run before
 * either.
 */
#include "popups/CoinsAddedPopUp.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "popups/PopUpSupport.h"

void CoinsAddedPopUp::Awake() {
  if (!instance) instance = this;
  PopUpBase::Awake();
}

void CoinsAddedPopUp::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

const char* CoinsAddedPopUp::DescFor(RewardDescType type) {
  switch (type) {
    case RewardDescType::WatchVideo: return "Thank you for Watching!";
    case RewardDescType::Sharing: return "Thank you for Sharing!";
    case RewardDescType::Rating: return "Thank you for Rating!";
    case RewardDescType::Gift: return "Claim your gift.";
    case RewardDescType::WelcomeGift: return nullptr;
    default: return "";
  }
}

void CoinsAddedPopUp::Open(int Coins, RewardDescType rewardType) {
  gotCoins = Coins;
  Show();
  if (const char* line = DescFor(rewardType); line && Desc) Desc->text = line;
  if (RewardDesc) RewardDesc->text = std::to_string(Coins);
  popup::SlideIn(PopUp.get(), {0, -20, 0}, 'y', 1000);
  popup::ScaleUpFromNothing(Claim2XBtn.get(), 0.5f, 0.4f);
  popup::ScaleUpFromNothing(ClaimBtn.get(), 0.5f, 2.5f);
}

void CoinsAddedPopUp::ClaimBtnClick() {
  popup::Click();
  if (!TakeClaim()) return;
  popup::ClaimCoins(gotCoins);
  Close();
}

void CoinsAddedPopUp::Claim2XBtnClick() {
  popup::Click();
  // The callback may run after the pop-up is gone, so it holds a Ref and tests it instead of
  // capturing a bare this.
  popup::ShowRewarded([self = engine::Ref<CoinsAddedPopUp>(this)] {
    if (self) self->_Claim2XBtnClick();
  });
}

void CoinsAddedPopUp::_Claim2XBtnClick() {
  // The claim is taken here and not on the button press, so until the callback runs the plain
  // claim can still win.
  if (!TakeClaim()) return;
  popup::ClaimCoins(2 * gotCoins);
  CloseLater(0.5f, [this] { Close(); });
}

void CoinsAddedPopUp::Close() { Hide(); }
