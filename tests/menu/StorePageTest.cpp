// The store: its panel and scroll targets, the deals' renewal every ten
// hours by the time keeper, and buying deals.
#include <gtest/gtest.h>

#include "menu/RewardPagesFixture.h"
#include "menu/S_DailyDealSlot.h"
#include "menu/S_StorePage.h"

namespace menu_test {
namespace {

using Cat = S_RewardCheckHandler::e_RewardCatagory;

class StorePage : public RewardPagesFixture {
 protected:
  S_StorePage& store() { return *S_StorePage::Instance; }
  S_DailyDealSlot& deal(int i) { return *store().m_DailyDealSlotItems[static_cast<size_t>(i)]; }
  // Deal contents as the renewal writes them.
  static void BoosterDeal(int amount, int price) {
    engine::Prefs::SetInt("DD_Booster_Value", amount);
    engine::Prefs::SetInt("DD_Booster_Price", price);
  }
  static void CardDeal(Cat category, int coaster, int amount, int price) {
    const bool speed = category == Cat::SpeedCard;
    const bool unlock = category == Cat::UnlockCard;
    const std::string kind = unlock ? "Unlock" : speed ? "Speed" : "Control";
    engine::Prefs::SetInt(S_DailyDealSlot::kCardDealCategoryKey, static_cast<int>(category));
    engine::Prefs::SetInt("DD_UpgradeIndex_" + kind + "_Card", coaster);
    engine::Prefs::SetInt("DD_Upgrade_" + kind + "_Card_Value", amount);
    engine::Prefs::SetInt("DD_Upgrade_" + kind + "_Card_Price", price);
  }
  // A store whose deals were drawn already (no first draw when it opens).
  void OpenStoreWithDeals() {
    Prefs::ReadyTo_Refresh_DailyDeals(0);
    LoadHubAt(At(25, 10, 0, 0));
    Seconds(1);
    Tap("@S_StorePage.OnShopClick");
  }
};

TEST_F(StorePage, NewPlayerGetsThreeOffersAndTheGemButtonScrollsTo725) {
  LoadHubAt(At(25, 10, 0, 0));
  Seconds(1);
  Prefs::Gems(3);
  Tap("@S_StorePage.GemsBtnClick");
  EXPECT_EQ(Prefs::Gems(), 1003);
  EXPECT_EQ(TextOf0("S_Mainmenu.t_Gems"), "1003");
  EXPECT_EQ(store().DD_SkippedRewardsCount, 3);
  EXPECT_EQ(store().rt_DailyDeals->sizeDelta().y, 500);
  EXPECT_EQ(store()._content->anchoredPosition().y, 725);
  // The card offer is for coaster 0, the only one that can take speed or control cards.
  EXPECT_TRUE(deal(0).IsActive);
  if (deal(0).m_CurrentReward != Cat::UnlockCard) {
    EXPECT_EQ(deal(0).UpgradeIndex, 0);
  } else {
    EXPECT_GE(deal(0).UpgradeIndex, 1);
  }
  Tap("@S_StorePage.BackBtnClick");
  Tap("@S_StorePage.GemsBtnClick");
  EXPECT_EQ(Prefs::Gems(), 2003);
  Tap("@S_StorePage.BackBtnClick");
  Tap("@S_StorePage.CoinsBtnClick");
  EXPECT_EQ(store()._content->anchoredPosition().y, 2520);
}

TEST_F(StorePage, CountdownRenewsTheDealsOneSecondAfterOneSecondLeft) {
  Prefs::ReadyTo_Refresh_DailyDeals(0);
  BoosterDeal(4, 32);
  Prefs::set_Save_Time("DailyDeals_SavedTime", At(25, 0, 0, 2).ToBinaryText());
  LoadHubAt(At(25, 10, 0, 0));  // 35998 s since the start: 2 s left
  Tap("@S_StorePage.OnShopClick", 0.9f);  // 1 s left
  EXPECT_EQ(TextOf0("S_StorePage.t_DailyDeals_Left_Time"), "00:00:01");
  Seconds(1.0f);
  Frames(1);
  EXPECT_EQ(TextOf0("S_StorePage.t_DailyDeals_Left_Time"), "09:59:59");
  // Renewed: markers and fresh contents written, a new ten hours saved.
  EXPECT_EQ(engine::Prefs::GetInt("DD_Booster", -7), 0);
  EXPECT_TRUE(engine::Prefs::HasKey(S_DailyDealSlot::kCardDealCategoryKey));
  const auto saved = DateTime::ParseBinaryText(Prefs::get_SavedTime("DailyDeals_SavedTime"));
  ASSERT_TRUE(saved);
  EXPECT_NEAR((Now() - *saved).TotalSeconds(), 0, 1.5);
}

// The mended deals: a shortfall is refused with a toast and the offer kept;
// every deal grants what it shows and takes its price; a bought offer is sold.
TEST_F(StorePage, DealsTakeTheirPriceAndGrantWhatTheyShow) {
  BoosterDeal(3, 20);
  CardDeal(Cat::SpeedCard, 0, 5, 25);
  Prefs::Gems(10);
  const int boosters = Prefs::Booster();
  OpenStoreWithDeals();
  ASSERT_TRUE(deal(1).IsActive);
  Tap("@S_DailyDealSlot[1].BuyBtnClick");
  EXPECT_EQ(Prefs::Gems(), 10);
  EXPECT_EQ(Prefs::Booster(), boosters);
  EXPECT_TRUE(deal(1).IsActive);
  EXPECT_TRUE(CanTap("@S_DailyDealSlot[1].BuyBtnClick"));

  Prefs::Gems(50);
  Tap("@S_DailyDealSlot[1].BuyBtnClick");
  EXPECT_EQ(Prefs::Gems(), 30);
  EXPECT_EQ(Prefs::Booster(), boosters + 3);
  EXPECT_EQ(engine::Prefs::GetInt("DD_Booster", -7), 0);
  EXPECT_FALSE(deal(1).IsActive);
  EXPECT_EQ(store().DD_SkippedRewardsCount, 1);
  EXPECT_EQ(TextOf0("S_Mainmenu.t_Gems"), "30");

  Tap("@S_DailyDealSlot[0].BuyBtnClick");
  EXPECT_EQ(Prefs::Gems(), 5);
  EXPECT_EQ(Prefs::get_Upgrade_Speed_Cards(0), 5);
  EXPECT_FALSE(deal(0).IsActive);
}

TEST_F(StorePage, UnlockCardDealTakesItsPrice) {
  CardDeal(Cat::UnlockCard, 4, 6, 36);
  Prefs::Gems(40);
  OpenStoreWithDeals();
  Tap("@S_DailyDealSlot[0].BuyBtnClick");
  EXPECT_EQ(Prefs::Gems(), 4);
  EXPECT_EQ(Prefs::get_Upgrade_Cards(4), 6);
}

TEST_F(StorePage, ShortOfGemsShowsTheToast) {
  BoosterDeal(3, 20);
  OpenStoreWithDeals();
  Tap("@S_DailyDealSlot[1].BuyBtnClick", 0.3f);
  const std::string ui = [] {
    for (UiTag* t : UiTag::All()) {
      if (t->kind == UiTag::Kind::Toast && t->className == "S_StorePage") {
        return t->gameObject().GetComponentInChildren<engine::Text>(true)->text;
      }
    }
    return std::string();
  }();
  EXPECT_EQ(ui, S_DailyDealSlot::kNotEnoughGems);
}

// Saved deal contents the game never writes show no deal.
TEST_F(StorePage, DamagedDealsShowNoOffer) {
  struct Case {
    const char* name;
    std::function<void()> write;
    int offer;
  };
  const Case cases[] = {
      {"negative price", [] { BoosterDeal(3, -50); }, 1},
      {"negative amount", [] { BoosterDeal(-3, 10); }, 1},
      {"coaster past the end", [] { CardDeal(Cat::SpeedCard, 12, 5, 10); }, 0},
      {"unlock cards for an owned coaster", [] { CardDeal(Cat::UnlockCard, 0, 5, 10); }, 0},
      {"unknown card category", [] { engine::Prefs::SetInt(S_DailyDealSlot::kCardDealCategoryKey, 9); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::DeleteAll();
    c.write();
    Prefs::Gems(100);
    OpenStoreWithDeals();
    EXPECT_FALSE(deal(c.offer).IsActive);
    EXPECT_FALSE(CanTap("@S_DailyDealSlot[" + std::to_string(c.offer) + "].BuyBtnClick"));
    deal(c.offer).BuyBtnClick();
    EXPECT_EQ(Prefs::Gems(), 100);
  }
}

}  // namespace
}  // namespace menu_test
