#pragma once
// S_RewardCheckHandler: decides what a gift chest's item is and for which
// coaster. It reads the profile (S_PreferenceHandler) and never writes it;
// the gift page applies what it decides.
//
// The draw (DrawGiftItem) favours the lowest-numbered coaster that still
// needs cards: with probability 7/10 speed or control cards for an unlocked
// coaster that needs them, else unlock cards for a locked coaster below its
// unlock-card ceiling; each side falls back to the other, and boosters or
// shields (1/2 each) are given when no coaster can take any card. Every
// "7/10" below is a uniform draw in 1..10 that came out below 8.
//
// One live instance, published in Instance when it wakes (in the scene that
// hosts the menu). The handler also works without a scene (tests, tools).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

struct rewardRatioHandler;
struct rewardRatioHandler2;
class S_ShopHandler;

class S_RewardCheckHandler : public engine::Component {
 public:
  enum class e_RewardCatagory : int32_t {
    ChestBox = 0,     // no item
    UnlockCard = 1,   // unlock cards for a locked coaster
    SpeedCard = 2,    // speed cards for an unlocked coaster
    ControlCard = 3,  // control cards for an unlocked coaster
    Booster = 4,
    Shiled = 5,
  };

  static inline engine::Ref<S_RewardCheckHandler> Instance;

  e_RewardCatagory m_CurrentReward = e_RewardCatagory::ChestBox;  // category of the last draw
  int UpgradeIndex_Reward = 0;  // coaster 0-9 of the last draw
  std::vector<int> randIndexList;  // candidate coasters of the last search
  int RewardCards = 0;             // the last card amount computed
  rewardRatioHandler2* _ratioHandler2 = nullptr;  // coaster record of the last speed/control amount
  rewardRatioHandler* _ratioHandler = nullptr;    // range of the last card amount
  int balanceCards = 0;  // cards still missing at the last amount computation

  // The ranges drawn from; the game's shop asset unless a test sets another.
  S_ShopHandler* ShopHandlerRef = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // ---- what the coasters can take ----------------------------------------
  // Cards coaster Index still needs in total to reach level 4.
  int SpeedCards_Req(int Index) const;
  int ControlCards_Req(int Index) const;
  bool NeedsSpeedCards(int Index) const;    // unlocked and holding fewer than SpeedCards_Req
  bool NeedsControlCards(int Index) const;  // unlocked and holding fewer than ControlCards_Req
  bool CanTakeUnlockCards(int Index) const;  // locked and below its unlock-card ceiling
  bool CheckIsPossible_Upgrade_Speed_Cards() const;
  bool CheckIsPossible_Upgrade_Control_Cards() const;
  bool CheckIsPossible_Upgrade_Cards() const;
  // Every coaster unlocked and none needing speed or control cards.
  bool IsFullyUnlocked() const;

  // ---- the draw ----------------------------------------------------------
  // The whole draw; leaves the result in m_CurrentReward and UpgradeIndex_Reward.
  void DrawGiftItem();
  // Its steps, in the order DrawGiftItem runs them.
  bool CheckIsPossible_Upgrade_Options() const;  // some coaster needs speed or control cards
  bool Get_Upgrade_Cards();  // UnlockCard for a candidate; false (nothing set) when none
  void GetPossible_Upgrade_Options();
  void Get_FromStart_UpgradeOptions();
  void Get_Random_UpgradeOptions();
  void GetCardType();
  void CheckForSpeedCard();
  void CheckForControlCard();

  // ---- amounts -----------------------------------------------------------
  // Base card amount for coaster Index (the gift page adds the chest type's
  // bonus): exactly the balance when it is below the range's minimum, else a
  // draw from the range. Also stored in RewardCards.
  int Get_UpgradeCards_Reward(int Index);
  int Get_UpgradeSpeedCards_Reward(int Index);
  int Get_UpgradeControlCards_Reward(int Index);

  // A coaster for a daily deal of the given card category (7/10 the first
  // candidate, else any); -1 when none can take it (check first with the
  // matching CheckIsPossible_...).
  int Get_DD_Upgrade_Cards(e_RewardCatagory _rewardType);

 private:
  S_ShopHandler& Shop() const;
  void BoosterOrShield();
  // 7/10 the lowest candidate, else a uniform one; the list must not be empty.
  int PickFavouringFirst() const;
  int CardAmount(rewardRatioHandler& range, int balance);
};
