#pragma once
// S_StorePage: the store, a scrolling page with the daily deals at the top
// and the gem and coin sections below. The deals renew every 10 hours of
// time-keeper time, counted from "DailyDeals_SavedTime"; a new player gets
// a first set when the store is created. The gem button's +1000 gems stand
// in for a purchase (there is no payment).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class S_DailyDealSlot;

class S_StorePage : public engine::Component {
 public:
  static constexpr int kDealsPeriodSeconds = 36000;
  static constexpr int kStandInGems = 1000;

  static inline engine::Ref<S_StorePage> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  engine::Ref<engine::Text> t_DailyDeals_Left_Time;
  double TimeRemaining = 0;  // seconds until the deals renew
  std::vector<engine::Ref<S_DailyDealSlot>> m_DailyDealSlotItems;
  int DD_SkippedRewardsCount = 0;  // offers shown
  engine::RectRef rt_DailyDeals;  // the deals panel
  engine::RectRef _content;       // the scroll content
  engine::Ref<engine::ScrollRect> _scroll;           // the scroller moving it (optional)
  // The gem and coin sections, kept right under the deals panel when it changes height.
  engine::RectRef _sectionsBelowDeals;
  bool _showGems = false, _showCoins = false;
  float yVal = 0;
  engine::Ref<engine::GameObject> _gToastObj;  // a message over the page (scaled 0 while hidden)

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- buttons -----------------------------------------------------------
  void OnShopClick();
  void CoinsBtnClick();
  void GemsBtnClick();
  void BackBtnClick();

  void Open();
  void Close();
  bool isOpen() const;
  void ResetLayout();
  void Set_ContinueTimer();
  void ShowTime();
  void ResetRewards();
  void RefreshDeals();
  // Scales the toast in with `text` (its first child Text) and out after a second.
  void Show_Toast(const std::string& text);
};
