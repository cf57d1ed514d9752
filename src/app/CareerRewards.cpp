/*
 * Plays the hub's reward screens by finding tagged buttons and tapping them through the input
 * driver, while the run-until callback lets game time pass. DoChores walks the gift slots first,
 * then the daily reward, then the theme chest, and stops at the first step that fails. The three
 * ways of opening a chest end alike: wait for the gift page, print the payout held in its
 * m_LastPayout, then reveal the cards and press OK. The payout is therefore read before any card
 * is turned.
 */
#include "app/CareerRewards.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "menu/GiftSlotState.h"
#include "menu/S_DailyReward.h"
#include "menu/S_GiftPage.h"
#include "menu/S_GiftUnlockPage.h"
#include "menu/S_Mainmenu.h"
#include "menu/UiAddress.h"
#include "platform/input/InputDriver.h"
#include "profile/S_PreferenceHandler.h"

namespace app {

namespace {

using Prefs = S_PreferenceHandler;
using Cat = S_RewardCheckHandler::e_RewardCatagory;

// Game seconds a page may take to answer a tap (its entrance, a card's reveal).
constexpr float kAnswerSeconds = 4;
// The slots show their saved state 1.5 s after the hub starts and offer the
// tap-to-unlock sign 1.5 s after that.
constexpr float kSlotSignSeconds = 3.5f;
// Game seconds a tap is given to land and the page to move in or out.
constexpr float kSettleSeconds = 0.6f;

// ChestBox leaves the switch and shares the last return with any value outside the enumeration.
const char* ItemName(Cat c) {
  switch (c) {
    case Cat::UnlockCard: return "UnlockCard";
    case Cat::SpeedCard: return "SpeedCard";
    case Cat::ControlCard: return "ControlCard";
    case Cat::Booster: return "Booster";
    case Cat::Shiled: return "Shiled";
    case Cat::ChestBox: break;
  }
  return "ChestBox";
}

// Only asks whether the button can be found now. The position is dropped because Tap looks the
// button up again when it taps.
bool CanTap(const std::string& address) {
  engine::Vec2 at;
  std::string error;
  return ::FindTaggedButton(address, at, error);
}

std::string Slot(int i, const char* operation) { return "@S_GiftSlot[" + std::to_string(i) + "]." + operation; }

bool GiftPageOpen() { return S_GiftPage::Instance && S_GiftPage::Instance->isOpen(); }

}  // namespace

// True says that the tap was sent, not that a page answered it. The wait's condition never holds,
// so it runs its full time and its result is ignored.
bool CareerRewards::Tap(const std::string& address) {
  engine::Vec2 at;
  std::string error;
  if (!::FindTaggedButton(address, at, error)) return false;
  driver_.Tap(at);
  // The tap lands over the next two frames; then the page answering it settles.
  runUntil_([] { return false; }, kSettleSeconds);
  return true;
}

bool CareerRewards::TapWhenShown(const std::string& address, float seconds) {
  return runUntil_([&address] { return CanTap(address); }, seconds) && Tap(address);
}

// A negative slot stands for a reward outside the slots and leaves the key out of the line.
void CareerRewards::Report(const std::string& action, int slot, int type) {
  nlohmann::ordered_json j;
  j["action"] = action;
  if (slot >= 0) j["slot"] = slot;
  if (action == "gift_timer") {
    j["type"] = type;
    // The type indexes the list directly, so it must be read from a slot that holds a chest.
    j["seconds"] = Prefs::S_GiftSlot_Time_List[type];
  } else if (action == "daily_reward") {
    j["coins"] = S_GiftPage::Instance->m_LastPayout.RewardCoins;
  } else {
    const GiftPayout& pay = S_GiftPage::Instance->m_LastPayout;
    j["type"] = type;
    j["coins"] = pay.RewardCoins;
    j["gems"] = pay.RewardGems;
    j["item"] = ItemName(pay.item);
    const bool card = pay.item == Cat::UnlockCard || pay.item == Cat::SpeedCard || pay.item == Cat::ControlCard;
    j["coaster"] = card ? pay.coaster : -1;
    j["cards"] = pay.RewardCards;
  }
  std::cout << j.dump() << std::endl;
}

bool CareerRewards::DoChores() {
  if (!S_Mainmenu::IsUp()) return true;
  for (int slot = 0; slot < Prefs::TotalGiftSlots; ++slot) {
    const GiftSlotState state = GiftSlotState::Read(slot);
    if (!state.holdsChest()) continue;
    if (state.status == GiftSlotState::kArrived && !StartTimer(slot)) return false;
    // The state was read before StartTimer ran, so a chest whose timer has just been started is
    // not opened in the same pass. A chest that cannot be tapped is passed over without failing.
    if (state.status != GiftSlotState::kArrived && CanTap(Slot(slot, "GiftBtnClick")) && !OpenChest(slot)) return false;
  }
  if (S_DailyReward::Instance && S_DailyReward::Instance->b_DailyRewardAvailable && !ClaimDaily()) return false;
  if (Prefs::ChestBox_ThemeSelection_FillBar() >= 1.0f && !OpenThemeChest()) return false;
  return true;
}

bool CareerRewards::StartTimer(int slot) {
  const int type = GiftSlotState::Read(slot).type;
  if (!TapWhenShown(Slot(slot, "TapToUnlockClick"), kSlotSignSeconds)) return false;
  if (!TapWhenShown("@S_GiftUnlockPage.StartUnlockNowClick", kAnswerSeconds)) return false;
  Report("gift_timer", slot, type);
  return true;
}

bool CareerRewards::OpenChest(int slot) {
  // Read before the tap, so the report names the chest as it stood in the slot.
  const int type = GiftSlotState::Read(slot).type;
  if (!Tap(Slot(slot, "GiftBtnClick")) || !runUntil_(GiftPageOpen, kAnswerSeconds)) return false;
  Report("gift_opened", slot, type);
  return RevealAndClose();
}

bool CareerRewards::ClaimDaily() {
  if (!TapWhenShown("@S_DailyReward.DailyRewardBtnClick", kAnswerSeconds) || !runUntil_(GiftPageOpen, kAnswerSeconds)) {
    return false;
  }
  // The 4 is never printed, as the daily_reward branch of Report writes only the coins.
  Report("daily_reward", -1, 4);
  return RevealAndClose();
}

bool CareerRewards::OpenThemeChest() {
  // Only where the menu has the theme page: modes, multi-player, the chest.
  S_Mainmenu* hub = S_Mainmenu::Instance.get();
  if (!hub || !hub->HasPage("S_ThemeSelectionPageHandler") || !CanTap("@S_Mainmenu.ModesClick")) return true;
  // Mode and chest type are taken before the taps below go through the mode pages; the mode is put
  // back at the end.
  const int mode = Prefs::SelectedMode();
  const int type = Prefs::ChestBox_ThemeSelection();
  if (!TapWhenShown("@S_Mainmenu.ModesClick", kAnswerSeconds) ||
      !TapWhenShown("@S_ModeSelectionPageHandler.MultiPlayerClick", kAnswerSeconds) ||
      !TapWhenShown("@S_ThemeSelectionPageHandler.ChestBtnClick", kAnswerSeconds) ||
      !runUntil_(GiftPageOpen, kAnswerSeconds)) {
    return false;
  }
  Report("theme_chest", -1, type);
  if (!RevealAndClose()) return false;
  // OK brought the theme page back; its back button leads home. The hub's
  // race is the mode the career was playing.
  TapWhenShown("@S_ThemeSelectionPageHandler.BackBtnClick", kAnswerSeconds);
  Prefs::SelectedMode(mode);
  if (!S_Mainmenu::IsUp()) hub->ShowMenu();
  return true;
}

// Makes at most three reveals and stops early once only OK can be tapped. With one card, the first
// pass taps it and the second finds OK and leaves the loop.
bool CareerRewards::RevealAndClose() {
  for (int card = 0; card < 3; ++card) {
    if (!runUntil_([] { return CanTap("@S_GiftPage.TapToGetRewardClick") || CanTap("@S_GiftPage.OkBtnClick"); },
                   kAnswerSeconds)) {
      return false;
    }
    if (!CanTap("@S_GiftPage.TapToGetRewardClick")) break;
    Tap("@S_GiftPage.TapToGetRewardClick");
  }
  return TapWhenShown("@S_GiftPage.OkBtnClick", kAnswerSeconds) && runUntil_([] { return !GiftPageOpen(); }, kAnswerSeconds);
}

}  // namespace app
