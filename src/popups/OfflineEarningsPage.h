#pragma once
// Coins earned while the game was closed: OfflineBonus_Hour per whole hour
// away, at most five hours' worth. The offline period restarts when the
// pop-up is shown. Claimable single or doubled by a rewarded video; the page
// closes 1.5 s after a claim, and a claim pays once.
#include "popups/PopUpBase.h"

namespace engine {
class Text;
}

class OfflineEarningsPage : public PopUpBase {
 public:
  static inline engine::Ref<OfflineEarningsPage> Instance;

  engine::Ref<engine::GameObject> ClaimDouble, Claim, CoinsBlastEffect;
  engine::Ref<engine::Text> CoinsTxt;
  int offlineEarningcount = 0;

  void Awake() override;
  void OnDestroy() override;

  void Open(double Hours);
  void ClaimBtnClick();
  void Claim_DoubleClick();
  void _Claim_DoubleClick();
  void Close();

  // The amount for a span of `hours` at `perHour` coins an hour.
  static int Earnings(double hours, int perHour);
};
