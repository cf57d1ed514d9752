#pragma once
// S_ShopHandler: the settings asset with the economy's designer-tuned ranges
// (data/catalogue/shop.json) and the three random draws over them: the coins
// and gems a chest pays and the daily reward's coins. It also holds the
// ranges of unlock, speed and control cards per coaster that the reward
// engine (S_RewardCheckHandler) draws card amounts from, and the terms of
// the store's daily deals.
//
// Loaded once, on first use of Get(); read-only afterwards except that every
// card-amount draw recounts the step count of the range it used. A file that
// is missing or damaged logs one error naming the field, and the shop then
// pays the minimum of nothing (every range 0): the game goes on.
#include <array>
#include <string>

#include "profile/rewardRatioHandler.h"
#include "profile/rewardRatioHandler2.h"

class S_ShopHandler {
 public:
  static constexpr int kCoasters = 10;

  // What one daily deal of a category offers: an amount drawn from `amount`
  // at each renewal, priced at i_GemPricePerItem gems per card or item.
  struct DealTerms {
    rewardRatioHandler amount;
    int i_GemPricePerItem = 0;
    int PriceFor(int items) const { return items * i_GemPricePerItem; }
  };

  // Unlock-card amounts, one range per coaster.
  std::array<rewardRatioHandler, kCoasters> Reward_UpgradeCards_RatioHandler;
  // Speed-card and control-card amounts, per coaster and level column.
  std::array<rewardRatioHandler2, kCoasters> Reward_SpeedCards_RatioHandler;
  std::array<rewardRatioHandler2, kCoasters> Reward_ControlCards_RatioHandler;

  // Daily reward coins: min + k * step, k uniform in 0 ... step count.
  int i_MinDailyReward = 0;
  int i_MaxDailyReward = 0;
  int i_DailyReward_MultipleFactor = 0;
  int i_DailyRewards_RandRangeValue = 0;  // (max - min) / step, 0 when the step is 0
  // Chest coins.
  int i_MinReward_Coins = 0;
  int i_MaxReward_Coins = 0;
  int i_Reward_Coins_MultipleFactor = 0;
  int i_Reward_Coins_RandRangeValue = 0;
  // Chest gems.
  int i_MinReward_Gems = 0;
  int i_MaxReward_Gems = 0;
  int i_Reward_Gems_MultipleFactor = 0;
  int i_Reward_Gems_RandRangeVale = 0;

  // Daily-deal terms by category: unlock, speed and control cards, boosters, shields.
  DealTerms UnlockCardDeal, SpeedCardDeal, ControlCardDeal, BoosterDeal, ShieldDeal;

  int GetDailyReward() const;
  int GetRandReward_Coins() const;
  int GetRandReward_Gems() const;

  // Names the records ("UpgradeCards_RewardLogicDetails_3", ...) and derives
  // the step counts of the coin, gem and daily ranges.
  void SetUp();

  // Reads DATA_ROOT/catalogue/shop.json into `out` (set up). False with
  // `error` as "shop.json: FIELD: problem" when the file cannot be used.
  static bool Load(const std::string& dataRoot, S_ShopHandler& out, std::string& error);
  // The game's one asset, loaded from the data folder on first use.
  static S_ShopHandler& Get();
};
