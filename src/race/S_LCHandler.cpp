/*
 * Runs the result page. Awake hides it, and Open shows it with the picture of the pick read from
 * S_GameHandler, then stores that pick in the profile's first free gift slot. The pick has to be
 * made before Open, as it is read only there.
 */
#include "race/S_LCHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "profile/S_PreferenceHandler.h"
#include "race/S_GameHandler.h"
#include "race/SoundManager.h"
#include "ui_anim/PageAnimHandler.h"
#include "race/SceneNames.h"

using Prefs = S_PreferenceHandler;

namespace {
constexpr int kSlotEmpty = 0;
constexpr int kSlotHoldsChest = 1;
}  // namespace

void S_LCHandler::Awake() {
  Instance = this;
  if (m_MainObj) m_MainObj->SetActive(false);
}

void S_LCHandler::Open() {
  if (m_MainObj) {
    m_MainObj->SetActive(true);
    if (auto* anim = m_MainObj->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
  }
  // All pictures go off first, so one left on in the scene does not show beside the picked one.
  for (const auto& gift : m_Gifts) {
    if (gift) gift->SetActive(false);
  }
  const int picked = S_GameHandler::Instance ? S_GameHandler::Instance->i_GiftCollected : -1;
  if (picked < 0) return;
  if (picked < static_cast<int>(m_Gifts.size()) && m_Gifts[static_cast<size_t>(picked)]) {
    m_Gifts[static_cast<size_t>(picked)]->SetActive(true);
  }
  StoreInFreeSlot(picked);
}

void S_LCHandler::Close() {
  if (m_MainObj) m_MainObj->SetActive(false);
}

void S_LCHandler::NextBtnClick() {
  SoundManager::Play(SoundEffect::Click);
  engine::Engine::Get().scenes().LoadScene(scene_names::kMainMenu);
}

// When every slot holds a gift the pick is dropped.
void S_LCHandler::StoreInFreeSlot(int giftType) {
  for (int slot = 0; slot < Prefs::TotalGiftSlots; ++slot) {
    // With slots 0 and 1 taken and slot 2 empty, the gift goes to slot 2 and the search ends.
    if (Prefs::get_GiftSlot_Status(slot) != kSlotEmpty) continue;
    Prefs::set_GiftSlot_Status(slot, kSlotHoldsChest);
    Prefs::set_GiftSlot_Type(slot, giftType);
    return;
  }
}
