#pragma once
// One entry of the single-player level list: its reward, its number, the
// current-level highlight, and the half opacity of a locked level.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class S_LevelSelectionItem : public engine::Component {
 public:
  // Opacity of a locked entry.
  static constexpr float kLockedAlpha = 0.5f;

  int LvlNo = 0;  // level number 0-9
  engine::Ref<engine::Text> t_RewardTxt, t_LvlNum, t_LvlTxt;
  engine::Ref<engine::Image> LvlBox, RewardPatch;
  engine::Ref<engine::GameObject> m_RaysEffect;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::GameObject> g_LockObj;  // the lock mark of a locked entry

  void SetLevel();
  // Starts the level through the loading scene; a locked level ignores it.
  void PlayBtnClick();
  bool IsCurrent() const;
};
