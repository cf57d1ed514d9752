#pragma once
// The control card page: the selected coaster's control level and the
// control cards held against the cards of the current level's column; the
// upgrade spends those cards (no coins). Equip goes back to the hub.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class S_ControlUpgradePageHandler : public engine::Component {
 public:
  static inline engine::Ref<S_ControlUpgradePageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  engine::Ref<engine::Image> CoasterImg;
  engine::Ref<engine::Text> t_ControlLevel, t_ControlCards;
  engine::Ref<engine::Image> im_ControlBar;  // the cards' share of the need, 0..1 (a picture only)
  int SpeedLevel = 0;
  int ControlLevel = 0;
  int AvailableSpeedCards = 0;
  int AvailableControlCards = 0;
  int Upgrade_ControlLevel_ReqCards = 0;  // cards of the current level's column, as last computed

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void CloseBtnClick();
  void UpgradeBtnClick();
  void UpgradeControlClick();
  void EquipBtnClick();

 private:
  void ReadLevels();
  void ShowCounts();
};
