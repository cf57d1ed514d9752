/*
 * Offers one unused platform at a time. Open fills in the coin amounts and calls GetBtnDisplay,
 * which searches from the saved rotation index, shows one button and saves the position after it.
 * A button click passes the reward to the ad manager and runs the same search again.
 */
#include "popups/SocialBtnsController.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "popups/PopUpSupport.h"

using engine::Prefs;

namespace {
// A missing key reads as "false"; a stored value other than "false" counts as used.
bool Used(int platform) { return Prefs::GetString(SocialBtnsController::kUsedKeys[static_cast<size_t>(platform)], "false") != "false"; }
void SetText(const engine::Ref<engine::Text>& t, int coins) {
  if (t) t->text = std::to_string(coins);
}
}  // namespace

void SocialBtnsController::Awake() {
  if (!instance) instance = this;
  PopUpBase::Awake();
}

void SocialBtnsController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

engine::Ref<engine::GameObject> SocialBtnsController::Button(int platform) const {
  switch (platform) {
    case 0: return FacebookBtn;
    case 1: return YoutubeBtn;
    case 2: return TwitterBtn;
    default: return InstagramBtn;
  }
}

void SocialBtnsController::Open() {
  Show();
  SetText(FBCoinsTxt, FBRewardCoins);
  SetText(YoutubeCoinsTxt, YoutubeRewardCoins);
  SetText(TwitterCoinsTxt, TwitterRewardCoins);
  SetText(InstagramCoinsTxt, InstagramRewardCoins);
  // Taken before GetBtnDisplay moves the saved index on, so it holds the index this opening
  // started from.
  BtnType = Prefs::GetInt(kRotationKey, 0);
  hideAllBtns();
  GetBtnDisplay();
}

void SocialBtnsController::Close() { Hide(); }

void SocialBtnsController::hideAllBtns() {
  for (int p = 0; p < 4; ++p) {
    if (auto b = Button(p)) b->SetActive(false);
  }
  shown_ = -1;
}

void SocialBtnsController::GetBtnDisplay() {
  hideAllBtns();
  IsFoundPossibility = false;
  // With all four used, no button shows and the saved index stays as it is.
  if (Used(0) && Used(1) && Used(2) && Used(3)) return;
  int r = Prefs::GetInt(kRotationKey, 0);
  // Catches the 4 saved after Instagram as well as a damaged value.
  if (r < 0 || r > 3) r = 0;
  for (int step = 0; step < 4; ++step) {
    // Wraps past the last platform: from r = 2 the order is 2, 3, 0, 1.
    const int p = (r + step) % 4;
    if (!Used(p)) {
      if (auto b = Button(p)) b->SetActive(true);
      shown_ = p;
      IsFoundPossibility = true;
      Prefs::SetInt(kRotationKey, p + 1);  // 4 after Instagram, read as 0 next time
      return;
    }
    Prefs::SetInt(kRotationKey, (p + 1) % 4);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  popup::Click();
  if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
  // The saved index already points past Facebook, so the search starts at YouTube.
  GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
  popup::Click();
  if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
  popup::Click();
  if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
  popup::Click();
  if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}
