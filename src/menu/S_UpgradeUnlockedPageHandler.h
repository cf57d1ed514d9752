#pragma once
// The announcement after a coaster is bought: its picture with a fanfare,
// and Continue, which races with it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class S_UpgradeUnlockedPageHandler : public engine::Component {
 public:
  static inline engine::Ref<S_UpgradeUnlockedPageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  int UnlockedUpgradeIndex = 0;
  engine::Ref<engine::Image> CoasterImg, CoasterImgDummy;  // the picture and its glow copy
  std::vector<engine::Vec2> UpgradePositions;              // where the pictures sit, per coaster

  void Awake() override;
  void OnDestroy() override;

  void Open(int Index);
  void Close();
  void ContinueBtnClick();
};
