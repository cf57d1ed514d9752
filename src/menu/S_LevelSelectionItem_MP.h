#pragma once
// One track of the multi-player list: entry fee (half the reward, a minimum
// balance that is never charged), reward, number and target. Starting it
// opens the connecting page.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class S_LevelSelectionItem_MP : public engine::Component {
 public:
  int i_LvlNum = 0;  // track index within the theme
  engine::Ref<engine::Text> t_EntryFeeTxt, t_RewardTxt, t_LvlNum, t_TargetTxt;
  int _iEntryFee = 0;  // computed by SetLevel

  void SetLevel();
  void PlayBtnClick();
};
