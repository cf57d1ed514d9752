/*
 * Offers two ways to unlock a waiting chest: pay gems to have it ready at once, or start its
 * timer. Open keeps the slot and chest type, and both buttons check them against the profile
 * before writing anything. After a change the slots are redrawn, the page closes and the hub
 * becomes the current page.
 */
#include "menu/S_GiftUnlockPage.h"

#include "menu/Countdown.h"
#include "menu/GiftSlotState.h"
#include "menu/MenuLinks.h"
#include "menu/S_GiftSlotsHandler.h"
#include "profile/S_PreferenceHandler.h"
#include "ui_anim/PageAnimHandler.h"

using Prefs = S_PreferenceHandler;

void S_GiftUnlockPage::Awake() {
  Instance = this;
  if (m_MainObj) m_MainObj->SetActive(false);
}

void S_GiftUnlockPage::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_GiftUnlockPage::Open(int SlotIndex, int GiftType) {
  i_SlotIndex = SlotIndex;
  i_GiftType = GiftType;
  if (m_MainObj) {
    m_MainObj->SetActive(true);
    if (auto* anim = m_MainObj->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
  }
  for (size_t t = 0; t < ChestBoxes.size(); ++t) {
    if (ChestBoxes[t]) ChestBoxes[t]->SetActive(static_cast<int>(t) == GiftType);
  }
  if (t_UnlockTime) t_UnlockTime->text = "Timer " + CountdownText(Prefs::S_GiftSlot_Time_List[GiftType]);
}

void S_GiftUnlockPage::Close() {
  if (!m_MainObj) return;
  if (auto* anim = m_MainObj->GetComponent<PageAnimHandler>()) anim->Call_TweenOut();
  m_MainObj->SetActive(false);
}

// Comparing the type as well catches a slot that now holds a different chest from the one this
// page showed.
bool S_GiftUnlockPage::SlotStillWaits() const {
  const GiftSlotState state = GiftSlotState::Read(i_SlotIndex);
  return state.holdsChest() && state.status == GiftSlotState::kArrived && state.type == i_GiftType;
}

void S_GiftUnlockPage::RefreshSlots() {
  if (S_GiftSlotsHandler::Instance) S_GiftSlotsHandler::Instance->SetSlotData();
}

void S_GiftUnlockPage::OpenNowClick() {
  // With too few gems nothing happens and the page stays open, so the timer can still be chosen.
  if (Prefs::Gems() < kOpenNowGems) return;
  if (!SlotStillWaits()) {
    Close();
    return;
  }
  Prefs::Gems(Prefs::Gems() - kOpenNowGems);
  Prefs::set_GiftSlot_Status(i_SlotIndex, GiftSlotState::kReady);
  MenuLinks::WalletChanged();
  // Comes after the status is saved, since each slot redraws from the profile.
  RefreshSlots();
  Close();
  MenuLinks::SetCurrentPage(MenuLinks::Page::Menu);
}

void S_GiftUnlockPage::StartUnlockNowClick() {
  if (!SlotStillWaits()) {
    Close();
    return;
  }
  Prefs::set_GiftSlot_Status(i_SlotIndex, GiftSlotState::kUnlocking);
  Prefs::set_Save_Time(Prefs::S_GiftSlot_SavedTime_List[i_SlotIndex], "");
  RefreshSlots();
  Close();
  // Back on the hub, as after opening with gems: a gift page opened next
  // returns to the hub and refreshes its panel.
  MenuLinks::SetCurrentPage(MenuLinks::Page::Menu);
}
