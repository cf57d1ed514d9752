#pragma once
// A one-time offer on chosen result screens: one still-locked coaster, shown
// by the display camera (AdManager's Upgrades_N_Camera) as its render, is
// unlocked by a rewarded video; a congratulation panel follows. The offers
// rotate over UnlockUpgradeIndexs (the coaster indices) from the saved
// position "CurrentUpgradeIndex", skipping unlocked ones (a "Sportbike_<n>"
// key set, or coaster n owned already). An unlock writes
// "Sportbike_<n>" = 1 and makes coaster n an owned coaster of the coaster
// list (Upgrade_Status 1); "UpgradeSingleItemWatch" = 1 ends the offers.
#include <vector>

#include "popups/PopUpBase.h"

namespace engine {
class CanvasGroup;
}

class WatchToUnlockPopUp : public PopUpBase {
 public:
  static inline engine::Ref<WatchToUnlockPopUp> instance;

  engine::Ref<engine::GameObject> NoThanksBtn, WatchTounlockPop, CongratulationsPop;
  bool IsShowUnlockedPop = false;
  std::vector<engine::Ref<engine::GameObject>> AllUpgrades;
  int SelectedUpgradeIndex = 0;
  std::vector<int> UnlockUpgradeIndexs;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void WatchToUnlockBtnClick();
  void _WatchToUnlockBtnClick();
  void ContinueBtnClick();
  void FadeIn();

  bool IsAllUpgradesUnLocked() const;
  int GetLockedUpgradeIndex();
  void ShowUpgrade();

 private:
  void SetNoThanksAlpha(float alpha);
  engine::Routine FadeInLater();
  engine::RoutineHandle fading_;
};
