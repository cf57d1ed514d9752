/*
 * Runs one gift from payment to the return to the previous page. Open stores the reward type, slot
 * and previous page, and in the same call GetGiftSlot pays and fills the cards, so the taps that
 * follow only reveal what is already paid. EnableTapToGetReward brings up the tap button, each tap
 * starts ShowCurrentReward for the card at i_CurrentRewardIndex, and a delayed Reset redraws the
 * source on the hub. m_RewardType and i_SlotIndex are read by these later steps too, so Open has
 * to set them before anything else starts.
 */
#include "menu/S_GiftPage.h"

#include "menu/GiftSlotState.h"
#include "menu/S_ChestBoxHandler.h"
#include "menu/S_DailyReward.h"
#include "menu/S_GiftSlot.h"
#include "menu/S_GiftSlotsHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweener.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_RewardCheckHandler.h"
#include "profile/S_ShopHandler.h"
#include "race/SoundManager.h"
#include "ui_anim/PageAnimHandler.h"

using Cat = S_RewardCheckHandler::e_RewardCatagory;
using engine::Ref;

namespace {

constexpr int kDailyReward = static_cast<int>(S_GiftPage::e_RewardType::DailyReward);

void Show(const Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void S_GiftPage::Awake() {
  Instance = this;
  Show(m_MainObj, false);
}

void S_GiftPage::OnDestroy() {
  if (Instance == this) Instance.reset();
}

bool S_GiftPage::isOpen() const { return m_MainObj && m_MainObj->activeSelf(); }

// The handler is looked up at each call from m_RewardType, which is 0-4 and so always fits the
// five entries. It is null when no chest object is bound, and callers check for that.
S_ChestBoxHandler* S_GiftPage::Chest() const {
  const auto& chest = ChestBoxes[static_cast<size_t>(m_RewardType)];
  return chest ? chest->GetComponent<S_ChestBoxHandler>() : nullptr;
}

void S_GiftPage::Open(int _GiftType, int SlotIndex, MenuLinks::Page PrevPage) {
  // A type outside 0-4 opens as type 0: -1 and 5 both become 0, while 4 stays the daily reward.
  // Chest and the loop below rely on this range.
  const int t = _GiftType >= 0 && _GiftType <= kDailyReward ? _GiftType : 0;
  _PrevPage = PrevPage;
  i_SlotIndex = SlotIndex;
  m_RewardType = static_cast<e_RewardType>(t);
  Show(m_MainObj, true);
  if (m_MainObj) {
    if (auto* anim = m_MainObj->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
  }
  if (OkBtn) OkBtn->gameObject().SetActive(false);
  if (TapToGetReward) TapToGetReward->gameObject().SetActive(false);
  i_CurrentRewardIndex = 0;

  for (size_t i = 0; i < ChestBoxes.size(); ++i) {
    Show(ChestBoxes[i], static_cast<int>(i) == t);
    Show(ChestBoxShadows[i], static_cast<int>(i) == t);
  }
  if (S_ChestBoxHandler* chest = Chest()) chest->PlayChestBoxPageOpenAnim();
  // This has to come before GetGiftSlot. FillCard only turns icons on, so without HideIcons the
  // item card could show the last gift's icon beside the new one.
  for (const GiftItem& card : m_GiftItems) {
    Show(card.GiftCard, false);
    card.HideIcons();
  }
  SoundManager::Play(SoundEffect::Click);
  Invoke("Reset", 1.0f, [this] { Reset(); });

  GetGiftSlot();
  if (t_RewardsCount) t_RewardsCount->text = "X" + std::to_string(i_NoOfRewards);
  // A tap routine left from an earlier opening would otherwise show the tap button too soon on
  // this one.
  StopRoutine(EnableTapRoutine);
  EnableTapRoutine = StartRoutine(EnableTapToGetReward());
}

bool S_GiftPage::OpenThemeChest() {
  using P = S_PreferenceHandler;
  // Written as a negated comparison so that a saved bar that is not a number is refused as well.
  if (!(P::ChestBox_ThemeSelection_FillBar() >= 1.0f)) return false;
  int type = P::ChestBox_ThemeSelection();
  if (type < 0 || type > 3) {
    engine::Log::Warn("---- theme chest of saved type ", type, " opened as type 0");
    type = 0;
  }
  // The slot index -1 makes GetGiftSlot and Reset leave the gift slots alone. The type is 0-3 by
  // now, so the daily reward branch cannot be taken from here.
  Open(type, -1, MenuLinks::Page::ThemeSelection);
  P::ChestBox_ThemeSelection(engine::Random::Range(0, 4));
  P::ChestBox_ThemeSelection_FillBar(0);
  SoundManager::Play(SoundEffect::ChestShown);
  return true;
}

void S_GiftPage::GetGiftSlot() {
  if (m_RewardType == e_RewardType::DailyReward) {
    const GiftPayout pay = m_LastPayout = GiftPayout::PayDailyReward(S_ShopHandler::Get());
    // The claim is used up with the payment (the countdown starts from it).
    if (S_DailyReward::Instance) {
      S_DailyReward::Instance->ResetDailyRewardTimer();
    } else {
      S_PreferenceHandler::set_Save_Time(S_PreferenceHandler::S_DailyReward_SavedTime, "");
    }
    RewardCoins = pay.RewardCoins;
    // The daily reward is coins alone, so the other two amounts are zeroed; otherwise they would
    // keep the values of an earlier chest.
    RewardGems = RewardCards = 0;
    FillCard(0, "Coins", RewardCoins, &GiftItem::Coins);
    MenuLinks::WalletChanged();
    i_NoOfRewards = 1;
    return;
  }

  S_RewardCheckHandler* handler = S_RewardCheckHandler::Instance.get();
  // Used when no handler is alive in the scene, so that the chest still goes through the same
  // payout call.
  S_RewardCheckHandler standalone;
  const GiftPayout pay = m_LastPayout =
      GiftPayout::PayGiftChest(static_cast<int>(m_RewardType), handler ? *handler : standalone);
  // The chest is used up with the payment; the slot's picture follows at Reset.
  if (i_SlotIndex >= 0 && i_SlotIndex < S_PreferenceHandler::TotalGiftSlots) GiftSlotState::Clear(i_SlotIndex);
  RewardCoins = pay.RewardCoins;
  RewardGems = pay.RewardGems;
  RewardCards = pay.RewardCards;

  // Only the three kinds of coaster cards pass pay.coaster. Booster and Shiled leave it at
  // FillCard's default of -1, which blanks the coaster text.
  switch (pay.item) {
    case Cat::UnlockCard: FillCard(2, "Unlock Cards", RewardCards, &GiftItem::UnlockCard, pay.coaster); break;
    case Cat::SpeedCard: FillCard(2, "Speed Cards", RewardCards, &GiftItem::SpeedCard, pay.coaster); break;
    case Cat::ControlCard: FillCard(2, "Control Cards", RewardCards, &GiftItem::ControlCard, pay.coaster); break;
    case Cat::Booster: FillCard(2, "Booster", RewardCards, &GiftItem::BoosterCard); break;
    case Cat::Shiled: FillCard(2, "Shield", RewardCards, &GiftItem::ShieldCard); break;
    case Cat::ChestBox: break;
  }
  FillCard(0, "Coins", RewardCoins, &GiftItem::Coins);
  FillCard(1, "Gems", RewardGems, &GiftItem::Gems);
  MenuLinks::WalletChanged();
  i_NoOfRewards = 3;
  engine::Log::Info("---- gift: type ", static_cast<int>(m_RewardType), " paid ", RewardCoins, " coins, ",
                    RewardGems, " gems, item ", static_cast<int>(pay.item), " x", RewardCards, " for coaster ",
                    pay.coaster);
}

// The icon is a pointer to a GiftItem member, so one method serves every kind of reward. The card
// index must be 0-2, as it is not checked. Coasters count from 0 but are shown from 1: coaster 0
// reads "COASTER-1", and a negative one clears text left by an earlier gift.
void S_GiftPage::FillCard(int card, const char* label, int amount, Ref<engine::GameObject> GiftItem::*icon,
                          int coaster) {
  const GiftItem& item = m_GiftItems[static_cast<size_t>(card)];
  if (item.t_GiftValue) item.t_GiftValue->text = "+" + std::to_string(amount);
  if (item.t_GiftType) item.t_GiftType->text = label;
  Show(item.*icon, true);
  if (item.t_Coaster) item.t_Coaster->text = coaster >= 0 ? "COASTER-" + std::to_string(coaster + 1) : "";
}

// The tap button appears 1 second after opening, in two waits of 0.5 with the idle animation
// started between them.
engine::Routine S_GiftPage::EnableTapToGetReward() {
  co_await engine::Wait(0.5f);
  if (S_ChestBoxHandler* chest = Chest()) chest->PlayChestBoxIdleAnim(0.05f);
  co_await engine::Wait(0.5f);
  if (TapToGetReward) TapToGetReward->gameObject().SetActive(true);
}

// Starting over is harmless to the order of cards: the index moves on only at the end of
// ShowCurrentReward, so a reveal cut short shows the same card again.
void S_GiftPage::TapToGetRewardClick() {
  StopRoutine(RewardRoutine);
  RewardRoutine = StartRoutine(ShowCurrentReward());
}

engine::Routine S_GiftPage::ShowCurrentReward() {
  // The index is copied once, so every step after the waits below works on the same card.
  const int k = i_CurrentRewardIndex;
  if (k >= i_NoOfRewards) co_return;
  if (TapToGetReward) TapToGetReward->gameObject().SetActive(false);
  co_await engine::NextFrame();

  S_ChestBoxHandler* chest = Chest();
  float openDelay = 0.05f;
  // From the second card on, the previous card is hidden and the chest is put back to its starting
  // pose so that it can open again, with a slightly longer delay.
  if (k > 0) {
    Show(m_GiftItems[static_cast<size_t>(k - 1)].GiftCard, false);
    if (chest) chest->PlayChestBoxSlotInitAnim();
    openDelay = 0.1f;
  }
  if (chest) chest->PlayChestBoxOpenAnim(openDelay);
  co_await engine::Wait(0.5f);

  if (engine::GameObject* card = m_GiftItems[static_cast<size_t>(k)].GiftCard.get()) {
    card->SetActive(true);
    // Earlier tweens are stopped first, or they could go on overwriting the scale and position set
    // here. The card starts at y -450 and rises to GiftSlotMovePosY while it grows from 0.
    engine::Tweener::StopAll(card);
    card->transform().SetLocalScale({1, 1, 1});
    card->transform().SetLocalPosition({0, -450, -200});
    engine::TweenDef grow;
    grow.duration = 0.5f;
    grow.ease = engine::EaseType::Spring;
    engine::Tweener::ScaleFrom(card, engine::Axes::XY(0, 0), grow);
    engine::TweenDef rise;
    rise.duration = 0.7f;
    rise.ease = engine::EaseType::Spring;
    engine::Tweener::MoveTo(card, engine::Axes::XY(0, GiftSlotMovePosY), rise);
  }
  co_await engine::Wait(1.0f);

  i_CurrentRewardIndex = k + 1;
  // With 3 rewards, the first reveal (k = 0) leaves "X2" and the last (k = 2) leaves "X0" and
  // brings up the OK button instead of the tap button.
  if (t_RewardsCount) t_RewardsCount->text = "X" + std::to_string(i_NoOfRewards - k - 1);
  if (i_CurrentRewardIndex < i_NoOfRewards) {
    if (TapToGetReward) TapToGetReward->gameObject().SetActive(true);
  } else {
    if (TapToGetReward) TapToGetReward->gameObject().SetActive(false);
    if (OkBtn) {
      engine::GameObject& ok = OkBtn->gameObject();
      ok.SetActive(true);
      engine::Tweener::StopAll(&ok);
      ok.transform().SetLocalScale({1, 1, 1});
      engine::TweenDef pop;
      pop.duration = 0.5f;
      pop.delay = 1.0f;
      pop.ease = engine::EaseType::Spring;
      engine::Tweener::ScaleFrom(&ok, engine::Axes::XY(0, 0), pop);
    }
  }
  MenuLinks::WalletChanged();
}

void S_GiftPage::Close() { Show(m_MainObj, false); }

void S_GiftPage::OkBtnClick() {
  Close();
  // Any other previous page gets no navigation call; the gift page just closes over it.
  if (_PrevPage == MenuLinks::Page::ThemeSelection) {
    MenuLinks::OpenThemePage();
  } else if (_PrevPage == MenuLinks::Page::Menu) {
    MenuLinks::ShowMenu();
  }
  SoundManager::Play(SoundEffect::Click);
}

// For the daily reward this reads the claim time again rather than saving a new one, so the 24
// hours already started at payment keep running. A chest without a slot, such as the theme page's,
// has nothing to redraw and ends at the range check.
void S_GiftPage::Reset() {
  if (m_RewardType == e_RewardType::DailyReward) {
    if (S_DailyReward::Instance) S_DailyReward::Instance->Set_ContinueTimer(0);
    return;
  }
  if (i_SlotIndex < 0 || i_SlotIndex >= S_PreferenceHandler::TotalGiftSlots) return;
  if (S_GiftSlotsHandler* slots = S_GiftSlotsHandler::Instance.get()) {
    if (S_GiftSlot* slot = slots->m_GiftSlotItems[static_cast<size_t>(i_SlotIndex)].get()) slot->ResetSlot();
  }
}
