#pragma once
// The selected coaster's page: its name and picture, speed and control
// levels (shown 1-based) with the cards held against the cards of the
// level's column, and the ways to the two card upgrades.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class S_UpgradeSelectedPageHandler : public engine::Component {
 public:
  static inline engine::Ref<S_UpgradeSelectedPageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  engine::Ref<engine::Image> m_UpgradeImage, m_UpgradeImageDummy;
  std::vector<engine::Vec2> UpgradePositions;
  engine::Ref<engine::Text> t_UpgradeName, t_SpeedLevel, t_SpeedCards, t_ControlLevel, t_ControlCards;
  int SpeedLevel = 0;    // 1-based, as shown
  int ControlLevel = 0;  // 1-based, as shown
  int AvailableSpeedCards = 0;
  int AvailableControlCards = 0;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Hide();
  void Close();
  void SpeedOptionClick();
  void ControlOptionClick();
  // The close button: back to the coaster list.
  void CloseBtnClick();
};
