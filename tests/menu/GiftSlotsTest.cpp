// The hub's gift slots: arrival, unlocking by timer or gems, the countdown
// by the time keeper's clock across restarts, and damaged saved slots.
#include <gtest/gtest.h>

#include "menu/GiftSlotState.h"
#include "menu/RewardPagesFixture.h"
#include "menu/S_GiftUnlockPage.h"

namespace menu_test {
namespace {

class GiftSlots : public RewardPagesFixture {};

TEST_F(GiftSlots, FreshProfileShowsFourEmptySlots) {
  LoadHubAt(At(25, 10, 0, 0));
  Seconds(2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SlotShowsEmpty(i)) << i;
}

TEST_F(GiftSlots, TimerCountsByTheKeeperAndResumesAfterARestart) {
  PutChest(0, 1, 3);
  LoadHubAt(At(25, 9, 59, 56));
  Seconds(4);  // arrival shown, tap-to-unlock offered
  Tap("@S_GiftSlot[0].TapToUnlockClick");
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::GiftUnlockPage);
  SetClock(At(25, 10, 0, 0));
  Tap("@S_GiftUnlockPage.StartUnlockNowClick", 0);
  EXPECT_EQ(Prefs::get_GiftSlot_Status(0), 2);
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Menu);  // back on the hub
  Seconds(0.95f);  // a second after the tap
  EXPECT_EQ(SlotTimer(0), "02:29:59");
  EXPECT_FALSE(SlotOpenable(0));

  // Restarts: an hour in, the count resumes from the saved start; at 12:30 it is over.
  LoadHubAt(At(25, 11, 0, 0));
  Seconds(2);
  EXPECT_EQ(SlotTimer(0), "01:29:58");
  LoadHubAt(At(25, 12, 29, 58));
  Seconds(1.6f);
  EXPECT_EQ(SlotTimer(0), "00:00:00");
  EXPECT_FALSE(SlotOpenable(0));
  Seconds(1.0f);
  EXPECT_EQ(SlotTimer(0), S_GiftSlot::kCollectNow);
  EXPECT_TRUE(SlotOpenable(0));
  LoadHubAt(At(25, 12, 30, 0));
  Seconds(2);
  EXPECT_EQ(SlotTimer(0), S_GiftSlot::kCollectNow);
}

TEST_F(GiftSlots, SeveralSlotsCountDownTogether) {
  PutChest(0, 1, 0);
  PutChest(1, 1, 1);
  LoadHubAt(At(25, 8, 0, 0));
  Seconds(4);
  for (int slot : {0, 1}) {
    Tap("@S_GiftSlot[" + std::to_string(slot) + "].TapToUnlockClick");
    Tap("@S_GiftUnlockPage.StartUnlockNowClick");
    Seconds(1.5f);  // the refresh shows the other slots' signs again
  }
  Seconds(61);
  EXPECT_EQ(SlotTimer(0), S_GiftSlot::kCollectNow);
  EXPECT_EQ(SlotTimer(1).substr(0, 7), "00:03:5");
}

TEST_F(GiftSlots, OpenedWithGemsStaysReadyAcrossRestarts) {
  PutChest(2, 1, 3);
  Prefs::Gems(60);
  LoadHubAt(At(25, 10, 0, 0));
  Seconds(4);
  Tap("@S_GiftSlot[2].TapToUnlockClick");
  Tap("@S_GiftUnlockPage.OpenNowClick");
  EXPECT_EQ(Prefs::Gems(), 10);
  EXPECT_EQ(Prefs::get_GiftSlot_Status(2), 3);
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::Menu);
  EXPECT_EQ(SlotTimer(2), S_GiftSlot::kCollectNow);
  // The saved start is ten hours before the moment of opening.
  const auto saved = DateTime::ParseBinaryText(Prefs::get_SavedTime("GiftSlot_3_SavedTime"));
  ASSERT_TRUE(saved);
  EXPECT_NEAR((Now() - *saved).TotalHours(), 10, 0.01);

  LoadHubAt(At(25, 11, 0, 0));
  Seconds(2);
  EXPECT_EQ(SlotTimer(2), S_GiftSlot::kCollectNow);
  EXPECT_TRUE(SlotOpenable(2));
}

TEST_F(GiftSlots, OpenNowNeedsFiftyGems) {
  PutChest(0, 1, 1);
  Prefs::Gems(49);
  LoadHubAt(At(25, 10, 0, 0));
  Seconds(4);
  Tap("@S_GiftSlot[0].TapToUnlockClick");
  Tap("@S_GiftUnlockPage.OpenNowClick");
  EXPECT_EQ(Prefs::Gems(), 49);
  EXPECT_EQ(Prefs::get_GiftSlot_Status(0), 1);
}

// Values the game never writes show an empty slot, which is cleared for the
// next chest; nothing crashes and nothing can be opened.
TEST_F(GiftSlots, DamagedSavedSlotShowsEmpty) {
  struct Case {
    const char* name;
    int status, type;
    const char* savedTime;  // nullptr: none
  };
  const Case cases[] = {
      {"unknown status", 7, 1, nullptr},
      {"type 7", 1, 7, nullptr},
      {"negative type", 2, -4, nullptr},
      {"negative status", -3, 2, nullptr},
      {"timer start not a number", 2, 1, "soon"},
      {"timer start missing", 2, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::DeleteAll();
    PutChest(1, c.status, c.type);
    if (c.savedTime) engine::Prefs::SetString("GiftSlot_2_SavedTime", c.savedTime);
    LoadHubAt(At(25, 10, 0, 0));
    Seconds(4);
    EXPECT_TRUE(SlotShowsEmpty(1));
    EXPECT_EQ(Prefs::get_GiftSlot_Status(1), 0);
    EXPECT_EQ(Prefs::get_GiftSlot_Type(1), -1);
  }
}

TEST_F(GiftSlots, StateReadsTheSlotItIsAskedFor) {
  PutChest(3, 2, 2);
  Prefs::set_Save_Time("GiftSlot_4_SavedTime", At(25, 9, 0, 0).ToBinaryText());
  const GiftSlotState s = GiftSlotState::Read(3);
  EXPECT_TRUE(s.holdsChest());
  EXPECT_EQ(s.UnlockSeconds(), 1800);
  EXPECT_FALSE(GiftSlotState::Read(4).holdsChest());
  EXPECT_FALSE(GiftSlotState::Read(-1).holdsChest());
}

}  // namespace
}  // namespace menu_test
