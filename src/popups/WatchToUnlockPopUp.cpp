/*
 * Runs the offer in two passes through Open. The first picks a locked item, shows its model and
 * the offer panel, and schedules the fade-in of the no-thanks label. A rewarded video then stores
 * the unlock, sets IsShowUnlockedPop and calls Open again for the congratulations.
 * SelectedUpgradeIndex is a position used in both UnlockUpgradeIndexs and AllUpgrades, so the two
 * lists must keep the same order.
 */
#include "popups/WatchToUnlockPopUp.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "popups/PopUpSupport.h"
#include "profile/S_PreferenceHandler.h"

using engine::Prefs;

namespace {

std::string ItemKey(int item) { return "Sportbike_" + std::to_string(item); }

// An item is a coaster: it is no offer once unlocked here or owned already
// (bought or won in the coaster list).
bool Unlocked(int item) {
  if (Prefs::GetInt(ItemKey(item), 0) != 0) return true;
  // The range test comes first, so an item number outside the coaster list is not looked up there.
  return item >= 0 && item < S_PreferenceHandler::TotalUpgrades && S_PreferenceHandler::get_Upgrade_Status(item) == 1;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

engine::GameObject* Camera() { return AdManager::instance ? AdManager::instance->Upgrades_N_Camera.get() : nullptr; }

}  // namespace

void WatchToUnlockPopUp::Awake() {
  if (!instance) instance = this;
  PopUpBase::Awake();
}

void WatchToUnlockPopUp::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

bool WatchToUnlockPopUp::IsAllUpgradesUnLocked() const {
  for (int n : UnlockUpgradeIndexs) {
    if (!Unlocked(n)) return false;
  }
  return true;
}

int WatchToUnlockPopUp::GetLockedUpgradeIndex() {
  const int count = static_cast<int>(UnlockUpgradeIndexs.size());
  if (count == 0) return 0;
  int p = Prefs::GetInt("CurrentUpgradeIndex", -1);
  // At most one full turn: with every item unlocked (callers check first) the
  // walk stops instead of going round for ever.
  for (int step = 0; step <= count; ++step) {
    p = p + 1;
    // Handles the step past the end and a saved position from a longer list: with 3 items, a saved
    // 2 becomes 3 and wraps to 0. A fresh store gives -1 + 1 = 0.
    if (p >= count || p < 0) p = 0;
    // Saved before the test, so the next search begins after this item.
    Prefs::SetInt("CurrentUpgradeIndex", p);
    if (!Unlocked(UnlockUpgradeIndexs[static_cast<size_t>(p)])) return p;
  }
  return p;
}

void WatchToUnlockPopUp::ShowUpgrade() {
  if (engine::GameObject* camera = Camera()) camera->SetActive(true);
  if (SelectedUpgradeIndex >= 0 && SelectedUpgradeIndex < static_cast<int>(AllUpgrades.size())) {
    SetActive(AllUpgrades[static_cast<size_t>(SelectedUpgradeIndex)], true);
  }
}

void WatchToUnlockPopUp::Open() {
  // An empty list counts as all unlocked and opens nothing. The flag lets the congratulations
  // through even when the last locked item has just been won.
  if (IsAllUpgradesUnLocked() && !IsShowUnlockedPop) return;
  Show();
  SetActive(WatchTounlockPop, false);
  SetActive(CongratulationsPop, false);
  for (const auto& model : AllUpgrades) SetActive(model, false);
  if (IsShowUnlockedPop) {
    Prefs::SetInt("UpgradeSingleItemWatch", 1);
    SetActive(CongratulationsPop, true);
    ShowUpgrade();
  } else {
    SetActive(WatchTounlockPop, true);
    SelectedUpgradeIndex = GetLockedUpgradeIndex();
    ShowUpgrade();
    popup::PopIn(NoThanksBtn.get(), 0.5f, 0.5f);
  }
  popup::SlideIn(PopUp.get(), {0, 0, 0}, 'y', 1000);
  SetNoThanksAlpha(0);
  // Open can run again while the first wait is pending; stopping it keeps two fades from being
  // scheduled.
  if (fading_) StopRoutine(fading_);
  fading_ = StartRoutine(FadeInLater());
}

void WatchToUnlockPopUp::SetNoThanksAlpha(float alpha) {
  if (!NoThanksBtn || NoThanksBtn->transform().childCount() == 0) return;
  if (auto* label = NoThanksBtn->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()) {
    label->color.w = alpha;
  }
}

engine::Routine WatchToUnlockPopUp::FadeInLater() {
  co_await engine::WaitUnscaled(2.0f);
  // The wait is over, so the handle is cleared and a later Open or Close has nothing to stop.
  fading_ = {};
  FadeIn();
}

void WatchToUnlockPopUp::FadeIn() {
  if (!NoThanksBtn) return;
  engine::TweenDef def;
  def.duration = 2.0f;
  def.ignoreTimeScale = true;
  engine::Tweener::ValueTo(NoThanksBtn.get(), 0.0f, 1.0f, def, {"SetAlpha", [this](float a) { SetNoThanksAlpha(a); }});
}

void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
  popup::Click();
  // The page may be gone when the video ends, so the callback tests its reference first.
  popup::ShowRewarded([self = engine::Ref<WatchToUnlockPopUp>(this)] {
    if (self) self->_WatchToUnlockBtnClick();
  });
}

void WatchToUnlockPopUp::_WatchToUnlockBtnClick() {
  // A reward that arrives after closing, or a second one after the unlock, changes nothing.
  if (!IsShown() || IsShowUnlockedPop) return;
  if (SelectedUpgradeIndex < 0 || SelectedUpgradeIndex >= static_cast<int>(UnlockUpgradeIndexs.size())) return;
  // Turns the position into an item number: with the list {3, 7}, position 1 gives item 7 and the
  // key "Sportbike_7".
  const int item = UnlockUpgradeIndexs[static_cast<size_t>(SelectedUpgradeIndex)];
  Prefs::SetInt(ItemKey(item), 1);
  // The item is a coaster: it joins the player's coasters in the coaster list.
  if (item >= 0 && item < S_PreferenceHandler::TotalUpgrades) S_PreferenceHandler::set_Upgrade_Status(item, 1);
  IsShowUnlockedPop = true;
  Open();
}

void WatchToUnlockPopUp::ContinueBtnClick() {
  popup::Click();
  Close();
}

void WatchToUnlockPopUp::Close() {
  if (engine::GameObject* camera = Camera()) camera->SetActive(false);
  if (fading_) StopRoutine(fading_);
  fading_ = {};
  Hide();
}
