#pragma once
// S_DailyReward: the hub's daily reward button. Ready on the first visit
// ("CLAIM REWARD", pulsing); a claim opens the gift page, which pays the
// daily coins and saves the claim time; then it counts 24 hours by the time
// keeper's clock ("NEXT REWARD IN" and the countdown), across restarts.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class PingPong;

class S_DailyReward : public engine::Component {
 public:
  static constexpr int kPeriodSeconds = 86400;
  static constexpr const char* kClaim = "CLAIM REWARD";
  static constexpr const char* kNext = "NEXT REWARD IN";

  static inline engine::Ref<S_DailyReward> Instance;

  engine::Ref<engine::Text> t_DailyReward_Left_Time;  // the countdown
  engine::Ref<engine::Text> t_MainTxt;                // the caption above it
  engine::Ref<engine::Button> b_DailyReward;          // the claim button
  engine::Ref<PingPong> m_Pulse;                      // the button's pulse, on while ready
  double TimeRemaining = 0;                           // seconds until ready (0 when ready)
  bool b_DailyRewardAvailable = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- buttons -----------------------------------------------------------
  void DailyRewardBtnClick();

  // The claim is used: saves the claim time now and restarts the countdown.
  void ResetDailyRewardTimer();
  void Set_ContinueTimer(float DelayTime);
  void ShowTime();

 private:
  engine::Routine ContinueTimer(float DelayTime);
  void ReadRemaining();
  engine::RoutineHandle timer_;
};
