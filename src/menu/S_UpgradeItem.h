#pragma once
// One entry of the coaster list: its price, lock and buy button while
// locked, its select button and selection frame once owned.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class S_UpgradeItem : public engine::Component {
 public:
  int i_Index = 0;                                   // coaster 0-9
  engine::Ref<engine::Text> t_BuyUpgradePrice;
  engine::Ref<engine::GameObject> g_LockObj;         // lock mark; tapping it previews the coaster
  engine::Ref<engine::GameObject> g_BuyWithCoins;
  engine::Ref<engine::GameObject> g_Select;
  engine::Ref<engine::GameObject> g_SelectedUpgradeBox;
  engine::Ref<engine::Text> t_Select;                // "Select" or "Selected"

  void Open();
  void SetUpgradeItem();
  // Hides the selection frame and shows "Select".
  void ShowUnselected();
  void ShowSelected();

  // ---- buttons
  void BuyWithCoinsClick();
  void UpgradeSelect();
  void UpgradeLockClick();
};
