// What a gift chest and the daily reward pay, and that it reaches the
// profile at once.
#include "profile/GiftPayout.h"

#include <gtest/gtest.h>

#include <set>

#include "profile/RewardFixture.h"

namespace {

// Checks payouts by opening chests many times and comparing the set of amounts seen with the full
// set expected. The fixture pins the base ranges to single values, so the spread that remains
// comes from the random steps of the chest type. Open() starts its openings from the same new
// player, while the other tests call the payout directly and compare the profile's balances before
// and after.
class GiftPayoutTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    // Fixed bases so that only the chest type's bonus varies.
    shop_.i_MinReward_Coins = shop_.i_MaxReward_Coins = 100;
    shop_.i_Reward_Coins_MultipleFactor = 50;
    shop_.i_MinReward_Gems = shop_.i_MaxReward_Gems = 5;
    shop_.i_Reward_Gems_MultipleFactor = 2;
    shop_.SetUp();
    for (auto& r : shop_.Reward_UpgradeCards_RatioHandler) SetRange(r, 4, 4, 1);
    for (auto& rec : shop_.Reward_SpeedCards_RatioHandler)
      for (auto& r : rec._ratioHandler) SetRange(r, 2, 2, 1);
    for (auto& rec : shop_.Reward_ControlCards_RatioHandler)
      for (auto& r : rec._ratioHandler) SetRange(r, 2, 2, 1);
  }
  // Coins, gems and card amounts seen over many openings of type t.
  struct Seen {
    std::set<int> coins, gems, cards, boosters;
  };
  Seen Open(int t, int n) {
    Seen s;
    for (int i = 0; i < n; ++i) {
      const GiftPayout pay = GiftPayout::PayGiftChest(t, rewards_);
      s.coins.insert(pay.RewardCoins);
      s.gems.insert(pay.RewardGems);
      // Boosters and shields follow another rule, the type plus 3 to 5, so their amounts are kept
      // out of the card set.
      if (pay.item == Cat::UnlockCard || pay.item == Cat::SpeedCard || pay.item == Cat::ControlCard) {
        s.cards.insert(pay.RewardCards);
      } else {
        s.boosters.insert(pay.RewardCards);
      }
      engine::Prefs::DeleteAll();  // every opening from the same new player
      // Clearing the store also removes the ownership of coaster 0 that the fixture set up, so it
      // is granted again before the next opening.
      P::set_Upgrade_Status(0, 1);
    }
    return s;
  }
};

// t x (1 or 2) coin and gem steps, t x (2 or 3) card steps on top of the bases.
TEST_F(GiftPayoutTest, ChestTypeAddsItsSteps) {
  struct Case {
    int type;
    std::set<int> coins, gems, cards;
  };
  // For type 3, coins are 100 + 3 x 50 or 100 + 3 x 2 x 50, gems 5 + 3 x 2 or 5 + 3 x 2 x 2. Cards
  // start from 4 for unlock cards and 2 for speed and control cards.
  const Case cases[] = {
      {0, {100}, {5}, {4, 2}},
      {1, {150, 200}, {7, 9}, {4 + 2, 4 + 3, 2 + 2, 2 + 3}},
      {3, {250, 400}, {11, 17}, {4 + 6, 4 + 9, 2 + 6, 2 + 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The sets must match exactly, so there have to be enough openings for the less likely amounts
    // to turn up as well.
    const Seen s = Open(c.type, 400);
    EXPECT_EQ(s.coins, c.coins);
    EXPECT_EQ(s.gems, c.gems);
    EXPECT_EQ(s.cards, c.cards);
  }
}

TEST_F(GiftPayoutTest, BoosterOrShieldItemIsTypePlusThreeToFive) {
  // With no cards left to collect, the item has to be a booster or a shield.
  EverythingComplete();
  std::set<int> boosters, shields;
  for (int i = 0; i < 300; ++i) {
    // The profile is not reset in this loop, so balances grow and only the change per opening can
    // be checked. The kind that was not paid must stay where it was.
    const int boostersBefore = P::Booster(), shieldsBefore = P::Shield();
    const GiftPayout pay = GiftPayout::PayGiftChest(2, rewards_);
    ASSERT_TRUE(pay.item == Cat::Booster || pay.item == Cat::Shiled);
    (pay.item == Cat::Booster ? boosters : shields).insert(pay.RewardCards);
    EXPECT_EQ(P::Booster() - boostersBefore, pay.item == Cat::Booster ? pay.RewardCards : 0);
    EXPECT_EQ(P::Shield() - shieldsBefore, pay.item == Cat::Shiled ? pay.RewardCards : 0);
  }
  EXPECT_EQ(boosters, (std::set<int>{5, 6, 7}));
  EXPECT_EQ(shields, (std::set<int>{5, 6, 7}));
}

TEST_F(GiftPayoutTest, EverythingIsInTheProfileWhenItReturns) {
  P::Coins(10);
  P::Gems(1);
  const GiftPayout pay = GiftPayout::PayGiftChest(1, rewards_);
  EXPECT_EQ(P::Coins(), 10 + pay.RewardCoins);
  EXPECT_EQ(P::Gems(), 1 + pay.RewardGems);
  // The last branch treats whatever is neither an unlock nor a speed card as a control card. That
  // holds only while the profile still has cards to collect.
  const int held = pay.item == Cat::UnlockCard  ? P::get_Upgrade_Cards(pay.coaster)
                   : pay.item == Cat::SpeedCard ? P::get_Upgrade_Speed_Cards(pay.coaster)
                                                : P::get_Upgrade_Control_Cards(pay.coaster);
  EXPECT_EQ(held, pay.RewardCards);

  shop_.i_MinDailyReward = shop_.i_MaxDailyReward = 300;
  shop_.SetUp();
  const GiftPayout daily = GiftPayout::PayDailyReward(shop_);
  EXPECT_EQ(daily.RewardCoins, 300);
  EXPECT_EQ(daily.item, Cat::ChestBox);
  // The daily reward is added to what the chest already paid and does not replace it.
  EXPECT_EQ(P::Coins(), 10 + pay.RewardCoins + 300);
}

TEST_F(GiftPayoutTest, UnknownChestTypePaysAsTypeZero) {
  // Used as a factor, type 7 would pay 450 or 800 coins; the plain base shows that it counts as
  // type 0.
  const Seen s = Open(7, 50);
  EXPECT_EQ(s.coins, std::set<int>{100});
  EXPECT_EQ(s.gems, std::set<int>{5});
}

}  // namespace
