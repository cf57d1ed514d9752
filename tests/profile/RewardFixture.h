#pragma once
// An in-memory profile, a seeded random source and a reward engine over a
// shop whose ranges a test can set.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/storage/Prefs.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_RewardCheckHandler.h"
#include "profile/S_ShopHandler.h"

class RewardFixture : public ::testing::Test {
 protected:
  using P = S_PreferenceHandler;
  using Cat = S_RewardCheckHandler::e_RewardCatagory;

  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Prefs::DeleteAll();
    engine::Random::InitState(1234);
    shop_ = S_ShopHandler::Get();  // the shipped ranges, as a copy a test may change
    rewards_.ShopHandlerRef = &shop_;
    P::set_Upgrade_Status(0, 1);  // the menu always owns coaster 0
  }
  void TearDown() override { engine::Prefs::Close(); }

  static void SetRange(rewardRatioHandler& r, int min, int max, int step) {
    r.i_MinReward = min;
    r.i_MaxReward = max;
    r.i_Reward_MultipleFactor = step;
  }
  // Coaster i unlocked at the given levels, holding the given cards.
  static void Owned(int i, int speedLevel, int speedCards, int controlLevel, int controlCards) {
    P::set_Upgrade_Status(i, 1);
    P::set_Upgrade_Speed_Level(i, speedLevel);
    P::Set_Upgrade_Speed_Cards(i, speedCards);
    P::set_Upgrade_Control_Level(i, controlLevel);
    P::Set_Upgrade_Control_Cards(i, controlCards);
  }
  // Every coaster owned with nothing left to collect.
  static void EverythingComplete() {
    for (int i = 0; i < P::TotalUpgrades; ++i) Owned(i, 4, 0, 4, 0);
  }

  S_ShopHandler shop_;
  S_RewardCheckHandler rewards_;
};
