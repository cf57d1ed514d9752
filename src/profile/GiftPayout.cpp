/*
 * Turns one opened gift chest, or one daily claim, into amounts added to the saved balances. A
 * chest payout draws its item through the reward handler, works out coins, gems and the item's
 * count, and adds each to the profile through SaturatedAdd. The returned struct holds the amounts
 * as computed, even where a balance stopped at the int limit.
 */
#include "profile/GiftPayout.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_ShopHandler.h"
#include "profile/rewardRatioHandler.h"

using Prefs = S_PreferenceHandler;
using Cat = GiftPayout::Category;

namespace {

// Both ends are included: Range leaves out its upper bound, hence the + 1, so Uniform(2, 3) gives
// 2 or 3.
int Uniform(int lo, int hi) { return engine::Random::Range(lo, hi + 1); }

// Adds n cards of the drawn category to coaster c.
void GrantCards(Cat category, int c, int n) {
  switch (category) {
    case Cat::UnlockCard: Prefs::Set_Upgrade_Cards(c, Prefs::SaturatedAdd(Prefs::get_Upgrade_Cards(c), n)); break;
    case Cat::SpeedCard: Prefs::Set_Upgrade_Speed_Cards(c, Prefs::SaturatedAdd(Prefs::get_Upgrade_Speed_Cards(c), n)); break;
    case Cat::ControlCard: Prefs::Set_Upgrade_Control_Cards(c, Prefs::SaturatedAdd(Prefs::get_Upgrade_Control_Cards(c), n)); break;
    default: break;
  }
}

}  // namespace

GiftPayout GiftPayout::PayGiftChest(int giftType, S_RewardCheckHandler& rewards) {
  int t = giftType;
  if (t < 0 || t > 3) {
    engine::Log::Warn("---- gift chest of type ", giftType, " paid as type 0");
    t = 0;
  }
  S_ShopHandler& shop = rewards.ShopHandlerRef ? *rewards.ShopHandlerRef : S_ShopHandler::Get();

  // Must run before the two reads below, which pick up the item and coaster this draw leaves in
  // the handler.
  rewards.DrawGiftItem();
  GiftPayout pay;
  pay.item = rewards.m_CurrentReward;
  pay.coaster = rewards.UpgradeIndex_Reward;
  // Type 3 with a roll of 2 adds 3 x 2 = 6 steps; type 0 adds none, though the roll is still made.
  // Gems roll separately.
  pay.RewardCoins = shop.GetRandReward_Coins() + t * Uniform(1, 2) * shop.i_Reward_Coins_MultipleFactor;
  pay.RewardGems = shop.GetRandReward_Gems() + t * Uniform(1, 2) * shop.i_Reward_Gems_MultipleFactor;

  const int u = Uniform(2, 3);
  switch (pay.item) {
    case Cat::UnlockCard:
    case Cat::SpeedCard:
    case Cat::ControlCard: {
      const int base = pay.item == Cat::UnlockCard  ? rewards.Get_UpgradeCards_Reward(pay.coaster)
                       : pay.item == Cat::SpeedCard ? rewards.Get_UpgradeSpeedCards_Reward(pay.coaster)
                                                    : rewards.Get_UpgradeControlCards_Reward(pay.coaster);
      // With base 4, type 2, u 3 and a factor of 1 this is 4 + 2 x 3 x 1 = 10 cards. The base call
      // has finished before the factor is read.
      pay.RewardCards = base + t * u * rewards._ratioHandler->i_Reward_MultipleFactor;
      GrantCards(pay.item, pay.coaster, pay.RewardCards);
      break;
    }
    case Cat::Booster:
      // Type 0 gives 3 to 5, type 3 gives 6 to 8.
      pay.RewardCards = t + engine::Random::Range(0, 3) + 3;
      Prefs::Booster(Prefs::SaturatedAdd(Prefs::Booster(), pay.RewardCards));
      break;
    case Cat::Shiled:
      pay.RewardCards = t + engine::Random::Range(0, 3) + 3;
      Prefs::Shield(Prefs::SaturatedAdd(Prefs::Shield(), pay.RewardCards));
      break;
    case Cat::ChestBox: break;
  }
  Prefs::Coins(Prefs::SaturatedAdd(Prefs::Coins(), pay.RewardCoins));
  Prefs::Gems(Prefs::SaturatedAdd(Prefs::Gems(), pay.RewardGems));
  return pay;
}

GiftPayout GiftPayout::PayDailyReward(S_ShopHandler& shop) {
  GiftPayout pay;
  pay.RewardCoins = shop.GetDailyReward();
  Prefs::Coins(Prefs::SaturatedAdd(Prefs::Coins(), pay.RewardCoins));
  return pay;
}
