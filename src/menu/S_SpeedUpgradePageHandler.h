#pragma once
// The speed card page: the selected coaster's speed level, the speed cards
// held against the cards the next level needs, and the upgrade, which
// spends those cards and 500 coins. The page keeps the counts it last
// computed (SetSpeedUI); the upgrade uses them.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class S_SpeedUpgradePageHandler : public engine::Component {
 public:
  // Coins a card speed level costs on top of its cards.
  static constexpr int kUpgradeCoins = 500;

  static inline engine::Ref<S_SpeedUpgradePageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  engine::Ref<engine::Image> CoasterImg;
  engine::Ref<engine::Text> t_SpeedLevel, t_SpeedCards;
  engine::Ref<engine::Image> im_UpgradeBar;  // filled image, 0..1
  engine::Ref<engine::Button> UpgradeBtn;
  int SpeedLevel = 0;
  int AvailableSpeedCards = 0;
  int Upgrade_SpeedLevel_ReqCards = 0;  // cards the next level needs, as last computed

  void Awake() override;
  void OnDestroy() override;

  // Refreshes the page and shows it with its slide-in.
  void Open();
  // Slides out and goes back to the selected coaster's page.
  void Close();
  void CloseBtnClick();

  void SetSpeedUI();
  void SetUpgradeLevelReqCardsCount();
  void UpgradeBtnClick();
  void UpgradeSpeedClick();
};
