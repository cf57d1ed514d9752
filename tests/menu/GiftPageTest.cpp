// The gift page: paid at opening, the source used up in the same frame,
// cards revealed one tap each, OK back to where it came from.
#include <gtest/gtest.h>

#include "menu/RewardPagesFixture.h"
#include "menu/S_DailyReward.h"
#include "menu/S_GiftPage.h"
#include "menu/S_GiftSlotsHandler.h"

namespace menu_test {
namespace {

class GiftPage : public RewardPagesFixture {
 protected:
  // Opens slot 0's chest, ready, from the hub; the page is open after it.
  void OpenReadyChest(int type) {
    PutChest(0, 3, type);
    LoadHubAt(At(25, 10, 0, 0));
    Seconds(2);
    Tap("@S_GiftSlot[0].GiftBtnClick", 0);
  }
  std::string Count() { return TextOf0("S_GiftPage.t_RewardsCount"); }
};

TEST_F(GiftPage, ChestPaysAtOnceAndRevealsThreeCards) {
  Prefs::Coins(5);
  OpenReadyChest(2);
  S_GiftPage& page = *S_GiftPage::Instance;
  ASSERT_TRUE(page.isOpen());
  // Paid before any card is shown, and the slot used up in the same frame.
  EXPECT_EQ(Prefs::Coins(), 5 + page.RewardCoins);
  EXPECT_GT(page.RewardCoins, 0);
  EXPECT_EQ(Prefs::get_GiftSlot_Status(0), 0);
  EXPECT_EQ(Prefs::get_GiftSlot_Type(0), -1);
  EXPECT_EQ(TextOf0("S_Mainmenu.t_Coins"), std::to_string(Prefs::Coins()));
  EXPECT_FALSE(SlotShowsEmpty(0));  // the picture stays until the page's reset

  EXPECT_EQ(Count(), "X3");
  Seconds(1.1f);
  EXPECT_TRUE(SlotShowsEmpty(0));
  const char* counts[] = {"X2", "X1", "X0"};
  for (const char* expected : counts) {
    Tap("@S_GiftPage.TapToGetRewardClick", 1.6f);
    EXPECT_EQ(Count(), expected);
  }
  EXPECT_EQ(TextOf0("GiftItem[0].t_GiftValue"), "+" + std::to_string(page.RewardCoins));
  EXPECT_EQ(TextOf0("GiftItem[1].t_GiftType"), "Gems");
  EXPECT_EQ(TextOf0("GiftItem[2].t_GiftValue"), "+" + std::to_string(page.RewardCards));
  Seconds(1.6f);  // the OK button pops in after a second
  Tap("@S_GiftPage.OkBtnClick");
  EXPECT_FALSE(page.isOpen());
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Menu);
}

// A second tap on the slot while its picture waits for the reset finds the
// chest used up and pays nothing.
TEST_F(GiftPage, ASlotIsNeverPaidTwice) {
  OpenReadyChest(1);
  const int coins = Prefs::Coins(), gems = Prefs::Gems();
  S_GiftSlot* slot = S_GiftSlotsHandler::Instance->m_GiftSlotItems[0].get();
  ASSERT_NE(slot, nullptr);
  slot->GiftBtnClick();
  Frames(2);
  EXPECT_EQ(Prefs::Coins(), coins);
  EXPECT_EQ(Prefs::Gems(), gems);
}

TEST_F(GiftPage, DailyRewardRevealsOneCard) {
  LoadHubAt(At(25, 18, 0, 0));
  Seconds(1);
  Tap("@S_DailyReward.DailyRewardBtnClick", 0);
  ASSERT_TRUE(S_GiftPage::Instance->isOpen());
  EXPECT_EQ(Count(), "X1");
  EXPECT_EQ(Prefs::Gems(), 0);
  Seconds(1.1f);
  Tap("@S_GiftPage.TapToGetRewardClick", 1.6f);
  EXPECT_EQ(Count(), "X0");
  EXPECT_EQ(TextOf0("GiftItem[0].t_GiftType"), "Coins");
}

TEST_F(GiftPage, ThemeChestReturnsToTheThemePage) {
  Prefs::ChestBox_ThemeSelection(3);
  Prefs::ChestBox_ThemeSelection_FillBar(1.25f);
  bool themeOpened = false;
  LoadHubAt(At(25, 10, 0, 0));
  hub().SetPageOpener("S_ThemeSelectionPageHandler", [&themeOpened] { themeOpened = true; });
  Seconds(1);
  ASSERT_TRUE(S_GiftPage::Instance->OpenThemeChest());
  EXPECT_EQ(S_GiftPage::Instance->m_RewardType, S_GiftPage::e_RewardType::GiftType4);
  EXPECT_EQ(Prefs::ChestBox_ThemeSelection_FillBar(), 0.0f);
  const int next = Prefs::ChestBox_ThemeSelection();
  EXPECT_TRUE(next >= 0 && next <= 3);
  EXPECT_FALSE(S_GiftPage::Instance->OpenThemeChest());  // the bar is empty now
  Seconds(1.1f);
  for (int i = 0; i < 3; ++i) Tap("@S_GiftPage.TapToGetRewardClick", 1.6f);
  Seconds(1.6f);
  Tap("@S_GiftPage.OkBtnClick");
  EXPECT_TRUE(themeOpened);
}

}  // namespace
}  // namespace menu_test
