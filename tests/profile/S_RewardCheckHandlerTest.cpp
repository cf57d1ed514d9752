// The reward engine: which item a chest holds and for which coaster, and the
// card amounts, over seeded draws.
#include "profile/S_RewardCheckHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "profile/RewardFixture.h"

namespace {

class RewardEngine : public RewardFixture {
 protected:
  struct Tally {
    std::map<Cat, int> byCategory;
    std::array<int, 10> unlockByCoaster{};
    std::set<int> cardCoasters;  // coasters of speed and control items
    int total = 0;
  };
  Tally Draw(int n) {
    Tally t;
    for (int i = 0; i < n; ++i) {
      rewards_.DrawGiftItem();
      ++t.byCategory[rewards_.m_CurrentReward];
      ++t.total;
      if (rewards_.m_CurrentReward == Cat::UnlockCard) ++t.unlockByCoaster[rewards_.UpgradeIndex_Reward];
      if (rewards_.m_CurrentReward == Cat::SpeedCard || rewards_.m_CurrentReward == Cat::ControlCard) {
        t.cardCoasters.insert(rewards_.UpgradeIndex_Reward);
      }
    }
    return t;
  }
  static double Share(int part, int whole) { return whole ? static_cast<double>(part) / whole : 0; }
};

TEST_F(RewardEngine, NewPlayerGetsCoasterZeroCardsOrUnlockCardsFavouringCoasterOne) {
  const Tally t = Draw(30000);
  // The 7/10 branch finds coaster 0 needing both kinds; the other branch has
  // nine locked candidates.
  EXPECT_EQ(t.cardCoasters, std::set<int>{0});
  EXPECT_EQ(t.unlockByCoaster[0], 0);
  const int unlock = t.byCategory.at(Cat::UnlockCard);
  const int speed = t.byCategory.at(Cat::SpeedCard);
  const int control = t.byCategory.at(Cat::ControlCard);
  EXPECT_EQ(unlock + speed + control, t.total);
  EXPECT_NEAR(Share(unlock, t.total), 0.3, 0.015);
  EXPECT_NEAR(Share(speed, speed + control), 0.7, 0.015);
  EXPECT_NEAR(Share(t.unlockByCoaster[1], unlock), 0.7 + 0.3 / 9, 0.02);
  for (int c = 2; c < 10; ++c) {
    EXPECT_NEAR(Share(t.unlockByCoaster[c], unlock), 0.3 / 9, 0.012) << "coaster " << c;
  }
}

TEST_F(RewardEngine, ControlCardsStillGivenAtTopSpeedLevel) {
  Owned(0, 4, 0, 0, 0);
  // Locked coasters at their unlock-card ceiling leave no unlock candidate.
  for (int i = 1; i < P::TotalUpgrades; ++i) P::Set_Upgrade_Cards(i, P::UpgradeUnlock_Cards[i]);
  const Tally t = Draw(500);
  EXPECT_EQ(t.byCategory.at(Cat::ControlCard), t.total);
  EXPECT_EQ(t.cardCoasters, std::set<int>{0});

  P::Set_Upgrade_Control_Cards(0, 49);
  rewards_.DrawGiftItem();
  EXPECT_EQ(rewards_.m_CurrentReward, Cat::ControlCard);
}

// Nothing left to collect gives a booster or a shield, half each, and leaves
// the coaster index as it was; the same when the only locked coaster has all
// its unlock cards but was not bought yet (no candidate on either side).
TEST_F(RewardEngine, NoCardToGiveMeansBoostersAndShields) {
  struct Case {
    const char* name;
    bool lastCoasterLockedAtCeiling;
  };
  for (const Case c : {Case{"everything complete", false}, Case{"locked at its ceiling", true}}) {
    SCOPED_TRACE(c.name);
    EverythingComplete();
    if (c.lastCoasterLockedAtCeiling) {
      P::set_Upgrade_Status(9, 0);
      P::Set_Upgrade_Cards(9, P::UpgradeUnlock_Cards[9]);
    }
    EXPECT_EQ(rewards_.IsFullyUnlocked(), !c.lastCoasterLockedAtCeiling);
    rewards_.UpgradeIndex_Reward = 6;
    Tally t = Draw(2000);
    EXPECT_EQ(t.byCategory[Cat::Booster] + t.byCategory[Cat::Shiled], t.total);
    EXPECT_NEAR(Share(t.byCategory[Cat::Shiled], t.total), 0.5, 0.05);
    if (!c.lastCoasterLockedAtCeiling) {
      EXPECT_EQ(rewards_.UpgradeIndex_Reward, 6);
    }
  }
}

TEST_F(RewardEngine, CardNeedsSumTheColumnsAboveTheLevel) {
  Owned(3, 0, 0, 2, 0);
  EXPECT_EQ(rewards_.SpeedCards_Req(3), 50);
  EXPECT_EQ(rewards_.ControlCards_Req(3), 35);
  P::set_Upgrade_Speed_Level(3, 4);
  EXPECT_EQ(rewards_.SpeedCards_Req(3), 0);
  EXPECT_FALSE(rewards_.NeedsSpeedCards(3));
  P::Set_Upgrade_Control_Cards(3, 35);
  EXPECT_FALSE(rewards_.NeedsControlCards(3));
  // A locked coaster needs no speed or control cards, whatever it holds.
  EXPECT_FALSE(rewards_.NeedsSpeedCards(4));
  EXPECT_TRUE(rewards_.CanTakeUnlockCards(4));
  P::Set_Upgrade_Cards(4, 25);
  EXPECT_FALSE(rewards_.CanTakeUnlockCards(4));
}

// Base card amounts: exactly the balance when it is below the range's
// minimum, else a draw from the range; a step of 0 always gives the minimum.
TEST_F(RewardEngine, CardAmountsFollowTheBalanceRule) {
  struct Case {
    const char* name;
    int speedLevel, speedCards;  // coaster 0
    int min, max, step;          // the range of column speedLevel + 1
    std::set<int> amounts;
  };
  const Case cases[] = {
      {"balance 8 below minimum 10", 3, 12, 10, 20, 5, {8}},
      {"balance above the minimum", 3, 0, 10, 20, 5, {10, 15, 20}},
      {"balance 0: drawn as usual", 1, 10, 3, 4, 1, {3, 4}},
      {"balance below 0: drawn as usual", 1, 14, 3, 4, 1, {3, 4}},
      {"step 0 gives the minimum", 0, 0, 4, 9, 0, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned(0, c.speedLevel, c.speedCards, 0, 0);
    rewardRatioHandler& range = shop_.Reward_SpeedCards_RatioHandler[0]._ratioHandler[c.speedLevel + 1];
    SetRange(range, c.min, c.max, c.step);
    std::set<int> seen;
    int last = -1;
    for (int i = 0; i < 300; ++i) seen.insert(last = rewards_.Get_UpgradeSpeedCards_Reward(0));
    EXPECT_EQ(seen, c.amounts);
    EXPECT_EQ(rewards_.RewardCards, last);
    EXPECT_EQ(rewards_._ratioHandler, &range);
  }
}

TEST_F(RewardEngine, UnlockAndControlAmountsUseTheirOwnTables) {
  SetRange(shop_.Reward_UpgradeCards_RatioHandler[2], 6, 6, 1);
  P::Set_Upgrade_Cards(2, 11);  // 15 - 11 = 4 missing, below the minimum 6
  EXPECT_EQ(rewards_.Get_UpgradeCards_Reward(2), 4);
  EXPECT_EQ(rewards_.balanceCards, 4);

  Owned(0, 4, 0, 1, 0);  // control column 2 (10 cards)
  SetRange(shop_.Reward_ControlCards_RatioHandler[0]._ratioHandler[2], 7, 7, 0);
  EXPECT_EQ(rewards_.Get_UpgradeControlCards_Reward(0), 7);
  EXPECT_EQ(rewards_._ratioHandler2, &shop_.Reward_ControlCards_RatioHandler[0]);
  EXPECT_EQ(shop_.Reward_ControlCards_RatioHandler[0]._ratioHandler[2].i_Reward_RandRangeValue, 1);
}

TEST_F(RewardEngine, DailyDealCoasterIsACandidateOrNone) {
  // New player: unlock deals go to a locked coaster, speed deals to coaster 0.
  std::set<int> unlock;
  for (int i = 0; i < 400; ++i) unlock.insert(rewards_.Get_DD_Upgrade_Cards(Cat::UnlockCard));
  EXPECT_EQ(unlock.count(0), 0u);
  EXPECT_TRUE(unlock.count(1));
  EXPECT_EQ(rewards_.Get_DD_Upgrade_Cards(Cat::SpeedCard), 0);
  EXPECT_EQ(rewards_.Get_DD_Upgrade_Cards(Cat::Booster), -1);

  EverythingComplete();
  EXPECT_FALSE(rewards_.CheckIsPossible_Upgrade_Speed_Cards());
  EXPECT_FALSE(rewards_.CheckIsPossible_Upgrade_Control_Cards());
  EXPECT_FALSE(rewards_.CheckIsPossible_Upgrade_Cards());
  for (Cat c : {Cat::UnlockCard, Cat::SpeedCard, Cat::ControlCard}) EXPECT_EQ(rewards_.Get_DD_Upgrade_Cards(c), -1);
}

// Saved values the game never writes (a level of 9 or -3) neither crash the
// draw nor read outside the tables.
TEST_F(RewardEngine, DamagedLevelsReadSafely) {
  Owned(0, 9, -5, -3, -7);
  rewards_.DrawGiftItem();
  EXPECT_GE(rewards_.Get_UpgradeSpeedCards_Reward(0), 0);
  EXPECT_GE(rewards_.Get_UpgradeControlCards_Reward(0), 0);
}

}  // namespace
