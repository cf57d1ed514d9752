#pragma once
// One designer-tuned range of reward amounts: min, min + step, ... up to max.
#include <string>

struct rewardRatioHandler {
  std::string Name;                 // label for the designer (set when the shop loads)
  int i_MinReward = 0;              // smallest amount
  int i_MaxReward = 0;              // largest amount
  int i_Reward_MultipleFactor = 0;  // step between amounts; 0 = always the minimum
  // Number of amounts in the range, (max - min) / step + 1, or 1 when the step
  // is 0. Recounted before every draw from the range.
  int i_Reward_RandRangeValue = 1;

  void RecountSteps() {
    i_Reward_RandRangeValue =
        i_Reward_MultipleFactor > 0 ? (i_MaxReward - i_MinReward) / i_Reward_MultipleFactor + 1 : 1;
  }
};
