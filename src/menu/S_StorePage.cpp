/*
 * Runs the store: opens it at the deals, coins or gems, counts down to the next daily deals and
 * renews them. Start works out the time left and Update drives ShowTime while some remains. At
 * zero the deals are renewed at once if the page is open; otherwise a saved flag leaves the work
 * to the next Open. ResetLayout counts the active offers, and Open picks its scroll position from
 * that count, so the layout has to come first.
 */
#include "menu/S_StorePage.h"

#include "menu/Countdown.h"
#include "menu/MenuLinks.h"
#include "menu/S_DailyDealSlot.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_RewardCheckHandler.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweener.h"
#include "race/SoundManager.h"
#include "ui_anim/PageAnimHandler.h"

using P = S_PreferenceHandler;

void S_StorePage::Awake() {
  Instance = this;
  if (m_MainObj) m_MainObj->SetActive(false);
}

void S_StorePage::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_StorePage::Start() {
  // The 10-hour countdown runs from the saved start. Deals are drawn when the
  // store opens (a new player's first set included), never while a race
  // waits under the hub: a race draws from the same random source.
  Set_ContinueTimer();
  for (auto& deal : m_DailyDealSlotItems) {
    if (deal) deal->CheckReward();
  }
  ResetLayout();
}

void S_StorePage::Update() {
  if (TimeRemaining > 0) ShowTime();
}

bool S_StorePage::isOpen() const { return m_MainObj && m_MainObj->activeSelf(); }

void S_StorePage::OnShopClick() {
  // With both flags cleared, Open scrolls to 0, the start of the content.
  _showGems = _showCoins = false;
  Open();
  SoundManager::Play(SoundEffect::Click);
}

void S_StorePage::CoinsBtnClick() {
  _showGems = false;
  _showCoins = true;
  Open();
  SoundManager::Play(SoundEffect::Click);
}

void S_StorePage::GemsBtnClick() {
  _showGems = true;
  _showCoins = false;
  Open();
  // The new sum is saved before WalletChanged, so a display that reads the balance on that call
  // finds the added gems.
  P::Gems(P::Gems() + kStandInGems);
  MenuLinks::WalletChanged();
  SoundManager::Play(SoundEffect::Click);
}

void S_StorePage::Open() {
  MenuLinks::SetCurrentPage(MenuLinks::Page::Store);
  RefreshDeals();
  if (m_MainObj) {
    // Close hides the page 0.25 s later. Reopening within that time must cancel the call, or the
    // page would vanish just after it was opened.
    CancelInvoke("HidePage");
    m_MainObj->SetActive(true);
    if (auto* anim = m_MainObj->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
  }
  for (auto& deal : m_DailyDealSlotItems) {
    if (deal) deal->CheckReward();
  }
  ResetLayout();
  if (!_content) return;
  // With exactly three offers ResetLayout makes the deals panel 500 high, which moves the sections
  // below it. The gems are then reached at 725 instead of 1110, and the coins at 2520 instead of
  // 2725.
  const bool three = DD_SkippedRewardsCount == 3;
  engine::Vec2 at{0, 0};
  if (_showGems) {
    yVal = three ? 725.0f : 1110.0f;
    at = {_content->anchoredPosition().x, yVal};
  } else if (_showCoins) {
    yVal = three ? 2520.0f : 2725.0f;
    at = {_content->anchoredPosition().x, yVal};
  }
  if (_scroll) {
    _scroll->SetContentPosition(at);
  } else {
    _content->SetAnchoredPosition(at);
  }
}

void S_StorePage::Close() {
  if (!m_MainObj) return;
  if (auto* anim = m_MainObj->GetComponent<PageAnimHandler>()) anim->Call_TweenOut();
  MenuLinks::RefreshUpgradePanel();
  // The page stays active for 0.25 s so that the closing animation can be seen. The name must
  // match the one Open cancels.
  Invoke("HidePage", 0.25f, [this] {
    if (m_MainObj) m_MainObj->SetActive(false);
  });
}

void S_StorePage::BackBtnClick() {
  Close();
  SoundManager::Play(SoundEffect::Click);
}

void S_StorePage::ResetLayout() {
  DD_SkippedRewardsCount = 0;
  for (auto& deal : m_DailyDealSlotItems) {
    if (deal && deal->IsActive) ++DD_SkippedRewardsCount;
  }
  if (DD_SkippedRewardsCount == 3 && rt_DailyDeals) rt_DailyDeals->SetSize({rt_DailyDeals->sizeDelta().x, 500});
  if (rt_DailyDeals && _sectionsBelowDeals) {
    // The sections start where the deals panel ends: a panel at y -100 with height 500 puts them
    // at -600.
    const engine::Vec2 deals = rt_DailyDeals->anchoredPosition();
    _sectionsBelowDeals->SetAnchoredPosition(
        {_sectionsBelowDeals->anchoredPosition().x, deals.y - rt_DailyDeals->sizeDelta().y});
  }
}

// Derives the time left from the saved start, so time spent outside the game counts too: 10000 s
// after the start, 26000 s remain.
void S_StorePage::Set_ContinueTimer() {
  const std::string key = P::S_DailyDeals_SavedTime;
  // A missing start begins the first period now; a damaged one likewise (it
  // could never run out).
  if (!DateTime::ParseBinaryText(engine::Prefs::GetString(key, "")).has_value()) P::set_Save_Time(key, "");
  S_DateHandler* keeper = S_DateHandler::Instance.get();
  // Without a time keeper the deals wait: the device clock never decides.
  TimeRemaining = keeper ? kDealsPeriodSeconds - keeper->GetTimeSpanDifference(key).TotalSeconds()
                         : kDealsPeriodSeconds;
  // A saved start that lies ahead of the keeper's time gives a negative difference: 36000 + 500
  // would be 36500, which is cut back to one period.
  if (TimeRemaining > kDealsPeriodSeconds) TimeRemaining = kDealsPeriodSeconds;
  // A period that ran out in the meantime is finished here, because Update no longer calls
  // ShowTime once the time is 0.
  if (TimeRemaining <= 0) {
    TimeRemaining = 0;
    ShowTime();
  }
}

void S_StorePage::ShowTime() {
  // Unscaled time keeps the countdown running when the game's time scale is slowed or 0.
  TimeRemaining -= engine::Time::unscaledDeltaTime();
  if (t_DailyDeals_Left_Time) t_DailyDeals_Left_Time->text = CountdownText(TimeRemaining);
  if (TimeRemaining > 0) return;
  TimeRemaining = 0;
  P::set_Save_Time(P::S_DailyDeals_SavedTime, "");
  if (isOpen()) {
    ResetRewards();
  } else {
    P::ReadyTo_Refresh_DailyDeals(1);  // renewed when the store opens next
  }
  Set_ContinueTimer();
}

void S_StorePage::ResetRewards() {
  S_RewardCheckHandler* live = S_RewardCheckHandler::Instance.get();
  // Takes over when there is no live handler, so the deals can still be renewed. It ends with this
  // call, so a slot must not keep a reference to it.
  S_RewardCheckHandler standalone;
  S_RewardCheckHandler& rewards = live ? *live : standalone;
  for (auto& deal : m_DailyDealSlotItems) {
    if (!deal) continue;
    deal->ResetReward();
    deal->Renew(rewards);
    deal->CheckReward();
  }
  ResetLayout();
  engine::Log::Info("---- daily deals renewed: ", DD_SkippedRewardsCount, " offers");
}

void S_StorePage::RefreshDeals() {
  if (P::ReadyTo_Refresh_DailyDeals() != 1) return;
  // Cleared before the renewal, so one expired period renews the deals once and not at each
  // opening.
  P::ReadyTo_Refresh_DailyDeals(0);
  ResetRewards();
}

void S_StorePage::Show_Toast(const std::string& text) {
  engine::GameObject* toast = _gToastObj.get();
  if (!toast) return;
  if (auto* label = toast->GetComponentInChildren<engine::Text>(true)) label->text = text;
  // An earlier toast may still have its shrink waiting, which would close the new message too
  // soon.
  engine::Tweener::StopAll(toast);
  toast->transform().SetLocalScale({0, 0, 1});
  engine::TweenDef in;
  in.duration = 0.25f;
  in.ease = engine::EaseType::OutBack;
  engine::Tweener::ScaleTo(toast, engine::Axes::XY(1, 1), in);
  engine::TweenDef out = in;
  // The delay counts from the call: growing ends at 0.25 s, so the toast stands at full size for
  // one second.
  out.delay = 1.25f;
  engine::Tweener::ScaleTo(toast, engine::Axes::XY(0, 0), out);
}
