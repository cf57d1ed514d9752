#include "menu/S_DailyReward.h"

#include "menu/Countdown.h"
#include "menu/MenuLinks.h"
#include "menu/S_GiftPage.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"
#include "ui_anim/PingPong.h"

using Prefs = S_PreferenceHandler;

void S_DailyReward::Awake() { Instance = this; }

void S_DailyReward::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_DailyReward::Start() {
  b_DailyRewardAvailable = false;
  Set_ContinueTimer(0);
}

void S_DailyReward::Update() {
  if (TimeRemaining <= 0) return;
  TimeRemaining -= engine::Time::unscaledDeltaTime();
  ShowTime();
}

void S_DailyReward::DailyRewardBtnClick() {
  if (b_DailyRewardAvailable && S_GiftPage::Instance) {
    S_GiftPage::Instance->Open(static_cast<int>(S_GiftPage::e_RewardType::DailyReward), -1,
                               MenuLinks::CurrentPage());
  }
  SoundManager::Play(SoundEffect::Click);
}

void S_DailyReward::ResetDailyRewardTimer() {
  Prefs::set_Save_Time(Prefs::S_DailyReward_SavedTime, "");
  Set_ContinueTimer(0);
}

void S_DailyReward::Set_ContinueTimer(float DelayTime) {
  StopRoutine(timer_);
  if (DelayTime <= 0) {
    // At once, so that a claim is never offered twice between the payment
    // and the next frame.
    ReadRemaining();
    return;
  }
  timer_ = StartRoutine(ContinueTimer(DelayTime));
}

engine::Routine S_DailyReward::ContinueTimer(float DelayTime) {
  co_await engine::Wait(DelayTime);
  ReadRemaining();
}

void S_DailyReward::ReadRemaining() {
  b_DailyRewardAvailable = false;
  const std::string key = Prefs::S_DailyReward_SavedTime;
  S_DateHandler* keeper = S_DateHandler::Instance.get();
  const bool readable = DateTime::ParseBinaryText(engine::Prefs::GetString(key, "")).has_value();
  if (readable) {
    // Without a time keeper the reward waits: the device clock never decides.
    TimeRemaining = keeper ? kPeriodSeconds - keeper->GetTimeSpanDifference(key).TotalSeconds() : kPeriodSeconds;
    // A claim time in the future (a clock set back since) waits one period at most.
    if (TimeRemaining > kPeriodSeconds) TimeRemaining = kPeriodSeconds;
    if (TimeRemaining > 0) {
      ShowTime();
      return;
    }
  } else {
    // First visit; a damaged claim time counts as none (it could never run out).
    Prefs::set_Save_Time(key, "");
  }
  TimeRemaining = 0;
  ShowTime();
}

void S_DailyReward::ShowTime() {
  const bool ready = TimeRemaining <= 0;
  if (t_DailyReward_Left_Time) t_DailyReward_Left_Time->text = ready ? "" : CountdownText(TimeRemaining);
  if (ready) {
    TimeRemaining = 0;
    if (b_DailyReward) b_DailyReward->interactable = true;
    b_DailyRewardAvailable = true;
  }
  if (t_MainTxt) t_MainTxt->text = ready ? kClaim : kNext;
  if (m_Pulse) m_Pulse->SetEnabled(ready);
}
