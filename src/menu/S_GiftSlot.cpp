/*
 * Shows one gift slot from its saved state and lets the player act on it. SetGiftSlot reads the
 * profile and redraws everything; for an unlocking or ready chest it calls Set_ContinueTimer,
 * which works out TimeRemaining. Update then takes off the frame time while counting_ is set, and
 * ShowTime enables the open button at zero. The click methods read the profile afresh instead of
 * using the copied fields, because the saved state can change before the slot is redrawn.
 */
#include "menu/S_GiftSlot.h"

#include "menu/Countdown.h"
#include "menu/GiftSlotState.h"
#include "menu/MenuLinks.h"
#include "menu/S_ChestBoxHandler.h"
#include "menu/S_GiftPage.h"
#include "menu/S_GiftUnlockPage.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweener.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"

using Prefs = S_PreferenceHandler;

namespace {

// A chest opened with gems keeps this much time-keeper time behind it, so
// its timer reads as over whatever its type.
constexpr double kReadyStartAgoSeconds = 36000;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

const char* S_GiftSlot::GiftName(int type) {
  static const char* const kNames[] = {"Wooden Chest", "Silver Chest", "Golden Chest", "Magic Chest"};
  return type >= 0 && type < 4 ? kNames[type] : "";
}

void S_GiftSlot::Update() {
  if (!counting_ || TimeRemaining <= 0) return;
  // Unscaled, as the time keeper counts: a paused game still counts down.
  TimeRemaining -= engine::Time::unscaledDeltaTime();
  ShowTime();
}

// Brings the slot to its empty look: only the empty-slot text shown and the open button off.
// SetGiftSlot calls it before showing anything, so nothing of an earlier chest stays behind.
void S_GiftSlot::HideAll() {
  Show(m_TapToUnlock, false);
  Show(t_GiftSlotTimer, false);
  Show(t_GiftName, false);
  if (GiftBtn) GiftBtn->interactable = false;
  for (auto& chest : ChestBoxes) Show(chest, false);
  Show(t_GiftSlotTxt, true);
}

void S_GiftSlot::SetGiftSlot() {
  counting_ = false;
  GiftSlotState state = GiftSlotState::Read(i_SlotIndex);
  // The state is read again after clearing, so that the copies below match what the profile now
  // holds.
  if (state.damaged) {
    GiftSlotState::Clear(i_SlotIndex);
    state = GiftSlotState::Read(i_SlotIndex);
  }
  i_GiftSlotStatus = state.status;
  i_GiftSlotType = state.type;
  i_GiftSlotAnimStatus = state.anim;
  HideAll();
  // An empty slot ends here with the look HideAll gave it. The lookup by state.type below is
  // reached only when there is a chest.
  if (!state.holdsChest()) return;

  engine::GameObject* chest = ChestBoxes[static_cast<size_t>(state.type)].get();
  Show(ChestBoxes[static_cast<size_t>(state.type)], true);
  m_ChestBoxHandler = chest ? chest->GetComponent<S_ChestBoxHandler>() : nullptr;
  if (t_GiftName) t_GiftName->text = GiftName(state.type);

  switch (state.status) {
    case GiftSlotState::kArrived:
      // An arrival plays once: state 0 flies in from the side, state 1 starts at the anchor
      // itself, and both are saved as 2, so later redraws only play the idle animation.
      if (state.anim == 0 || state.anim == 1) {
        if (m_ChestBoxHandler) m_ChestBoxHandler->PlayChestBoxAvailAnim(0.05f);
        Prefs::set_GiftSlot_AnimStatus(i_SlotIndex, 2);
        FlyIn(state.anim == 0 ? -kFlyInFromSide : 0);
      } else if (m_ChestBoxHandler) {
        m_ChestBoxHandler->PlayChestBoxIdleAnim(0.05f);
      }
      Show(t_GiftName, false);
      // The sign and the name wait 1.5 seconds, longer than the 1 second fly-in, so they appear
      // once the chest has landed.
      Invoke("EnableTapToUnlock", 1.5f, [this] { EnableTapToUnlock(); });
      return;
    case GiftSlotState::kUnlocking:
      Show(t_GiftSlotTxt, false);
      Show(t_GiftSlotTimer, true);
      break;
    case GiftSlotState::kReady: {
      Show(t_GiftSlotTxt, false);
      Show(t_GiftSlotTimer, true);
      if (t_GiftSlotTimer) t_GiftSlotTimer->text = kCollectNow;
      // The saved start is put 36000 seconds (10 hours) back, counted from the time keeper's clock
      // if there is one. The slot itself does not wait for it: Set_ContinueTimer takes a ready
      // chest as 0 seconds left.
      DateTime now = S_DateHandler::Instance ? S_DateHandler::Instance->GetCurrentTime() : DateTime::Now();
      Prefs::set_Save_Time(Prefs::S_GiftSlot_SavedTime_List[i_SlotIndex],
                           now.AddSeconds(-kReadyStartAgoSeconds).ToLocalTime().ToBinaryText());
      break;
    }
    default: return;
  }
  Set_ContinueTimer();
  if (m_ChestBoxHandler) m_ChestBoxHandler->PlayChestBoxIdleAnim(0.05f);
  Show(t_GiftName, true);
}

// Places the parent at the anchor shifted by fromX, then moves it to local 0,0 in 1 second. With
// the anchor at x 0 and fromX -440 it starts at x -440. Without an anchor object the start is
// counted from 0,0.
void S_GiftSlot::FlyIn(float fromX) {
  engine::GameObject* parent = m_chestBoxParent.get();
  if (!parent) return;
  const engine::Vec3 anchor =
      ChestBoxTweenTransform ? ChestBoxTweenTransform->transform().localPosition() : engine::Vec3{0, 0, 0};
  parent->transform().SetLocalPosition({anchor.x + fromX, anchor.y, 0});
  engine::TweenDef def;
  def.duration = 1;
  def.ease = engine::EaseType::InBack;
  engine::Tweener::MoveTo(parent, engine::Axes::XY(0, 0), def);
}

void S_GiftSlot::EnableTapToUnlock() {
  Show(t_GiftSlotTxt, false);
  Show(m_TapToUnlock, true);
  Show(t_GiftName, true);
  if (m_ChestBoxHandler) m_ChestBoxHandler->PlayChestBoxIdleAnim(0.05f);
}

void S_GiftSlot::Set_ContinueTimer() {
  const GiftSlotState state = GiftSlotState::Read(i_SlotIndex);
  const std::optional<double> left = state.status == GiftSlotState::kReady ? std::optional<double>(0)
                                                                           : state.SecondsLeft();
  // Without a time keeper the timer waits at its full time: the device clock
  // is never the judge of a timer.
  TimeRemaining = left ? *left : state.UnlockSeconds();
  // With no time to count by, counting_ stays false and Update leaves the shown time still until a
  // later call finds one.
  counting_ = left.has_value();
  if (TimeRemaining <= 0) {
    TimeRemaining = 0;
  }
  ShowTime();
}

void S_GiftSlot::ShowTime() {
  // The last frame usually overshoots, for example from 0.01 to -0.006, so the value is set back
  // to 0. The saved status stays kUnlocking; that is why GiftBtnClick also accepts that status
  // once TimeRemaining is 0.
  if (TimeRemaining <= 0) {
    TimeRemaining = 0;
    counting_ = false;
    if (t_GiftSlotTimer) t_GiftSlotTimer->text = kCollectNow;
    if (GiftBtn) GiftBtn->interactable = true;
    return;
  }
  if (t_GiftSlotTimer) t_GiftSlotTimer->text = CountdownText(TimeRemaining);
}

// The profile is cleared first because SetGiftSlot draws whatever it reads there.
void S_GiftSlot::ResetSlot() {
  GiftSlotState::Clear(i_SlotIndex);
  SetGiftSlot();
}

void S_GiftSlot::TapToUnlockClick() {
  const GiftSlotState state = GiftSlotState::Read(i_SlotIndex);
  SoundManager::Play(SoundEffect::Click);
  // Only a chest that has arrived may go to the unlock page; one already unlocking or ready would
  // have its status written again there.
  if (!state.holdsChest() || state.status != GiftSlotState::kArrived) return;
  MenuLinks::SetCurrentPage(MenuLinks::Page::GiftUnlockPage);
  if (S_GiftUnlockPage::Instance) S_GiftUnlockPage::Instance->Open(i_SlotIndex, state.type);
}

void S_GiftSlot::GiftBtnClick() {
  // The saved state decides, not the button: a slot the gift page has already
  // paid (and emptied in the profile) cannot be opened again while its
  // picture waits for the page's reset.
  const GiftSlotState state = GiftSlotState::Read(i_SlotIndex);
  const bool ready = state.holdsChest() && (state.status == GiftSlotState::kReady ||
                                            (state.status == GiftSlotState::kUnlocking && TimeRemaining <= 0));
  if (!ready) return;
  if (S_GiftPage::Instance) S_GiftPage::Instance->Open(state.type, i_SlotIndex, MenuLinks::CurrentPage());
  SoundManager::Play(SoundEffect::Click);
}
