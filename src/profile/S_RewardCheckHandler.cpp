/*
 * Turns the saved state of the coasters into a gift category, a coaster and a card amount. Small
 * tests on status, level and held cards feed the draw, which leaves its result in m_CurrentReward
 * and UpgradeIndex_Reward; the amount methods take a coaster index and look up its range in the
 * shop. The searches share randIndexList, so a later one replaces the candidates of an earlier
 * one. Order matters for speed and control cards: a coaster is picked first, then GetCardType
 * reads that index to choose the kind.
 */
#include "profile/S_RewardCheckHandler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_ShopHandler.h"

using Prefs = S_PreferenceHandler;
using Cat = S_RewardCheckHandler::e_RewardCatagory;

namespace {

// The 7/10 branch: uniform in 1..10 below 8.
bool SevenInTen() { return engine::Random::Range(1, 11) < 8; }

// Cards of a grid row from the column after `level` to column 4.
int CardsToTop(const S_PreferenceHandler::CardGrid& grid, int coaster, int level) {
  int sum = 0;
  // At level 1 this sums columns 2, 3 and 4; at level 4 the loop does not run and the sum is 0.
  // The speed level count bounds the control grid too, as both are passed as a CardGrid.
  for (int column = Prefs::SaturatedAdd(level, 1); column < S_PreferenceHandler::TotalUpgrade_SpeedLevels; ++column) {
    // A saved level below -1 starts the loop at a negative column, which must not index the row.
    if (column >= 0) sum += grid[coaster][column];
  }
  return sum;
}

// Cards still wanted, need - have, in the int range: a damaged saved count at either end of the
// range must not wrap.
int CardsShort(int need, int have) {
  // Widened before subtracting: need 2147483647 and have -1 give 2147483648, which the clamp
  // brings back to 2147483647.
  const long long gap = static_cast<long long>(need) - have;
  return static_cast<int>(std::clamp<long long>(gap, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Status 0 means locked. With any other value besides 1 a coaster takes no cards of either sort
// and keeps IsFullyUnlocked false.
bool Unlocked(int coaster) { return Prefs::get_Upgrade_Status(coaster) == 1; }

// A coaster's place in the shop's records; the draw only hands out 0-9, a
// caller's bad index reads the nearest record.
size_t ShopRecord(int coaster) {
  return static_cast<size_t>(coaster < 0 ? 0 : (coaster >= S_ShopHandler::kCoasters ? S_ShopHandler::kCoasters - 1 : coaster));
}

}  // namespace

void S_RewardCheckHandler::Awake() { Instance = this; }

void S_RewardCheckHandler::OnDestroy() {
  // An older instance destroyed after a newer one woke must leave the newer one published.
  if (Instance == this) Instance.reset();
}

S_ShopHandler& S_RewardCheckHandler::Shop() const {
  // Get() loads shop.json on its first call, so a handler with its own ShopHandlerRef does not
  // touch the file here.
  return ShopHandlerRef ? *ShopHandlerRef : S_ShopHandler::Get();
}

// ---- what the coasters can take ---------------------------------------------

int S_RewardCheckHandler::SpeedCards_Req(int Index) const {
  return CardsToTop(Prefs::Upgrade_SpeedLevel_ReqCards, Index, Prefs::get_Upgrade_Speed_Level(Index));
}

int S_RewardCheckHandler::ControlCards_Req(int Index) const {
  return CardsToTop(Prefs::Upgrade_ControlLevel_ReqCards, Index, Prefs::get_Upgrade_Control_Level(Index));
}

bool S_RewardCheckHandler::NeedsSpeedCards(int Index) const {
  return Unlocked(Index) && Prefs::get_Upgrade_Speed_Cards(Index) < SpeedCards_Req(Index);
}

bool S_RewardCheckHandler::NeedsControlCards(int Index) const {
  return Unlocked(Index) && Prefs::get_Upgrade_Control_Cards(Index) < ControlCards_Req(Index);
}

bool S_RewardCheckHandler::CanTakeUnlockCards(int Index) const {
  return Prefs::get_Upgrade_Status(Index) == 0 &&
         Prefs::get_Upgrade_Cards(Index) < Prefs::UpgradeUnlock_Cards[Index];
}

bool S_RewardCheckHandler::CheckIsPossible_Upgrade_Speed_Cards() const {
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    if (NeedsSpeedCards(i)) return true;
  }
  return false;
}

bool S_RewardCheckHandler::CheckIsPossible_Upgrade_Control_Cards() const {
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    if (NeedsControlCards(i)) return true;
  }
  return false;
}

bool S_RewardCheckHandler::CheckIsPossible_Upgrade_Cards() const {
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    if (CanTakeUnlockCards(i)) return true;
  }
  return false;
}

bool S_RewardCheckHandler::IsFullyUnlocked() const {
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    // This is stricter than "no card can be given": a locked coaster already at its unlock-card
    // ceiling takes no cards, yet it makes the result false.
    if (!Unlocked(i) || NeedsSpeedCards(i) || NeedsControlCards(i)) return false;
  }
  return true;
}

// ---- the draw -----------------------------------------------------------------

void S_RewardCheckHandler::DrawGiftItem() {
  // This exit leaves UpgradeIndex_Reward as the previous draw set it; boosters and shields belong
  // to no coaster.
  if (IsFullyUnlocked()) {
    BoosterOrShield();
    return;
  }
  // Rolled once and kept, so the second look at the options below happens only when unlock cards
  // had the first turn.
  const bool cardsFirst = SevenInTen();
  // Each side falls back to the other once; when neither has a candidate (a
  // locked coaster at its unlock-card ceiling, not bought yet) the item is a
  // booster or a shield, as for a player who has everything.
  if (cardsFirst && CheckIsPossible_Upgrade_Options()) {
    GetPossible_Upgrade_Options();
    return;
  }
  if (Get_Upgrade_Cards()) return;
  if (!cardsFirst && CheckIsPossible_Upgrade_Options()) {
    GetPossible_Upgrade_Options();
    return;
  }
  BoosterOrShield();
}

bool S_RewardCheckHandler::CheckIsPossible_Upgrade_Options() const {
  return CheckIsPossible_Upgrade_Speed_Cards() || CheckIsPossible_Upgrade_Control_Cards();
}

bool S_RewardCheckHandler::Get_Upgrade_Cards() {
  // Reset before the search, so a call that finds no candidate leaves 0 here while m_CurrentReward
  // keeps its earlier value.
  UpgradeIndex_Reward = 0;
  randIndexList.clear();
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    if (CanTakeUnlockCards(i)) randIndexList.push_back(i);
  }
  if (randIndexList.empty()) return false;
  UpgradeIndex_Reward = PickFavouringFirst();
  m_CurrentReward = Cat::UnlockCard;
  return true;
}

// Call it after CheckIsPossible_Upgrade_Options has returned true. With no coaster in need,
// neither picker sets an index, and GetCardType would judge the one left from before.
void S_RewardCheckHandler::GetPossible_Upgrade_Options() {
  if (SevenInTen()) {
    Get_FromStart_UpgradeOptions();
  } else {
    Get_Random_UpgradeOptions();
  }
  // Must follow the pick, because it tests the coaster now in UpgradeIndex_Reward.
  GetCardType();
}

void S_RewardCheckHandler::Get_FromStart_UpgradeOptions() {
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    if (NeedsSpeedCards(i) || NeedsControlCards(i)) {
      UpgradeIndex_Reward = i;
      return;
    }
  }
}

void S_RewardCheckHandler::Get_Random_UpgradeOptions() {
  randIndexList.clear();
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    if (NeedsSpeedCards(i) || NeedsControlCards(i)) randIndexList.push_back(i);
  }
  if (randIndexList.empty()) return;
  UpgradeIndex_Reward = randIndexList[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(randIndexList.size())))];
}

// The roll only sets which kind is tried first. A coaster that needs just control cards gets them
// on either outcome.
void S_RewardCheckHandler::GetCardType() {
  if (SevenInTen()) {
    CheckForSpeedCard();
  } else {
    CheckForControlCard();
  }
}

void S_RewardCheckHandler::CheckForSpeedCard() {
  if (NeedsSpeedCards(UpgradeIndex_Reward)) {
    m_CurrentReward = Cat::SpeedCard;
  } else if (NeedsControlCards(UpgradeIndex_Reward)) {
    m_CurrentReward = Cat::ControlCard;
  } else {
    // Reached when the coaster at UpgradeIndex_Reward needs neither kind, so that the draw still
    // ends with an item.
    BoosterOrShield();
  }
}

void S_RewardCheckHandler::CheckForControlCard() {
  if (NeedsControlCards(UpgradeIndex_Reward)) {
    m_CurrentReward = Cat::ControlCard;
  } else if (NeedsSpeedCards(UpgradeIndex_Reward)) {
    m_CurrentReward = Cat::SpeedCard;
  } else {
    BoosterOrShield();
  }
}

void S_RewardCheckHandler::BoosterOrShield() {
  m_CurrentReward = engine::Random::Range(0, 2) == 1 ? Cat::Shiled : Cat::Booster;
}

// The uniform branch can land on the first candidate as well. With three candidates the first has
// 0.7 + 0.3 / 3 = 0.8 and the other two 0.1 each.
int S_RewardCheckHandler::PickFavouringFirst() const {
  assert(!randIndexList.empty() && "PickFavouringFirst: collect the candidates first");
  if (SevenInTen()) return randIndexList.front();
  return randIndexList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randIndexList.size())))];
}

// ---- amounts ------------------------------------------------------------------

int S_RewardCheckHandler::CardAmount(rewardRatioHandler& range, int balance) {
  // S_ShopHandler::SetUp derives no step counts for the card ranges, so the count must be
  // refreshed before the draw below reads it.
  range.RecountSteps();
  _ratioHandler = &range;
  balanceCards = balance;
  // With a minimum of 5, a balance of 3 pays exactly 3. From the minimum upwards the balance does
  // not cap the draw: for a balance of 6 and a step of 5, k = 1 pays 10. A balance of 0 or less
  // also goes to the draw.
  if (balance > 0 && balance < range.i_MinReward) {
    RewardCards = balance;
  } else {
    RewardCards = range.i_MinReward +
                  engine::Random::Range(0, range.i_Reward_RandRangeValue) * range.i_Reward_MultipleFactor;
  }
  return RewardCards;
}

// The balance here is the whole gap to the unlock ceiling. _ratioHandler2 is not touched and still
// points at the record of the last speed or control amount.
int S_RewardCheckHandler::Get_UpgradeCards_Reward(int Index) {
  return CardAmount(Shop().Reward_UpgradeCards_RatioHandler[ShopRecord(Index)],
                    CardsShort(Prefs::UpgradeUnlock_Cards[Index], Prefs::get_Upgrade_Cards(Index)));
}

int S_RewardCheckHandler::Get_UpgradeSpeedCards_Reward(int Index) {
  _ratioHandler2 = &Shop().Reward_SpeedCards_RatioHandler[ShopRecord(Index)];
  // The column after the saved level; a damaged level at the largest int must not wrap.
  const int column = Prefs::SaturatedAdd(Prefs::get_Upgrade_Speed_Level(Index), 1);
  // The balance covers the next level alone, whereas SpeedCards_Req sums the levels up to 4. At
  // level 1 it is the requirement in column 2 minus the cards held.
  return CardAmount(_ratioHandler2->Column(column),
                    CardsShort(Prefs::Upgrade_SpeedLevel_ReqCards[Index][column], Prefs::get_Upgrade_Speed_Cards(Index)));
}

int S_RewardCheckHandler::Get_UpgradeControlCards_Reward(int Index) {
  _ratioHandler2 = &Shop().Reward_ControlCards_RatioHandler[ShopRecord(Index)];
  const int column = Prefs::SaturatedAdd(Prefs::get_Upgrade_Control_Level(Index), 1);
  return CardAmount(_ratioHandler2->Column(column),
                    CardsShort(Prefs::Upgrade_ControlLevel_ReqCards[Index][column], Prefs::get_Upgrade_Control_Cards(Index)));
}

// Uses the same tests as the gift draw but leaves m_CurrentReward and UpgradeIndex_Reward alone,
// so a daily deal does not disturb a gift already drawn. A category other than the three card
// kinds matches no coaster and ends in the warning.
int S_RewardCheckHandler::Get_DD_Upgrade_Cards(e_RewardCatagory _rewardType) {
  randIndexList.clear();
  for (int i = 0; i < Prefs::TotalUpgrades; ++i) {
    const bool candidate = (_rewardType == Cat::UnlockCard && CanTakeUnlockCards(i)) ||
                           (_rewardType == Cat::SpeedCard && NeedsSpeedCards(i)) ||
                           (_rewardType == Cat::ControlCard && NeedsControlCards(i));
    if (candidate) randIndexList.push_back(i);
  }
  if (randIndexList.empty()) {
    engine::Log::Warn("---- daily deal: no coaster can take cards of category ",
                      static_cast<int>(_rewardType), "; no card deal");
    return -1;
  }
  return PickFavouringFirst();
}
