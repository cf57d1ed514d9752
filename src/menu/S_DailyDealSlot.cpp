/*
 * Runs one offer of the store's daily deals, paid in gems. Renew draws a category and amount and
 * writes them with the price to saved keys; CheckReward reads them back, tests them and shows or
 * hides the slot. BuyBtnClick repeats that check, pays, grants the reward and marks the offer
 * sold. The saved keys, not the fields, carry an offer between these steps, and KeysOf maps the
 * category to them. A card slot also saves its category, which must be read before its keys can be
 * chosen.
 */
#include "menu/S_DailyDealSlot.h"

#include <vector>

#include "menu/MenuLinks.h"
#include "menu/S_StorePage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Prefs.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_ShopHandler.h"
#include "race/SoundManager.h"

using engine::Prefs;
using P = S_PreferenceHandler;
using Cat = S_DailyDealSlot::Category;

namespace {

// The "DD_" keys of one category. A key of "" does not exist for it.
struct DealKeys {
  const char* marker;
  int markerValue;  // written by a renewal and a purchase
  const char* coaster;
  const char* amount;
  const char* price;
  int priceDefault;
  const char* name;  // shown on the offer
};

// For card categories the marker and the coaster index are the same key, so writing the marker
// value -1 also wipes the coaster.
DealKeys KeysOf(Cat c) {
  switch (c) {
    case Cat::UnlockCard:
      return {"DD_UpgradeIndex_Unlock_Card", -1, "DD_UpgradeIndex_Unlock_Card", "DD_Upgrade_Unlock_Card_Value",
              "DD_Upgrade_Unlock_Card_Price", 0, "Unlock Cards"};
    case Cat::SpeedCard:
      return {"DD_UpgradeIndex_Speed_Card", -1, "DD_UpgradeIndex_Speed_Card", "DD_Upgrade_Speed_Card_Value",
              "DD_Upgrade_Speed_Card_Price", 100, "Speed Cards"};
    case Cat::ControlCard:
      return {"DD_UpgradeIndex_Control_Card", -1, "DD_UpgradeIndex_Control_Card", "DD_Upgrade_Control_Card_Value",
              "DD_Upgrade_Control_Card_Price", 100, "Control Cards"};
    case Cat::Booster: return {"DD_Booster", 0, "", "DD_Booster_Value", "DD_Booster_Price", 0, "Boosters"};
    case Cat::Shiled: return {"DD_Shield", 0, "", "DD_Shield_Value", "DD_Shield_Price", 0, "Shields"};
    case Cat::ChestBox: break;
  }
  return {"DD_ChestBox", -1, "", "", "", 0, "Chest"};
}

bool IsCard(Cat c) { return c == Cat::UnlockCard || c == Cat::SpeedCard || c == Cat::ControlCard; }

// Null means nothing is on sale; callers use it to drop ChestBox and an unknown saved category.
const S_ShopHandler::DealTerms* TermsOf(Cat c) {
  S_ShopHandler& shop = S_ShopHandler::Get();
  switch (c) {
    case Cat::UnlockCard: return &shop.UnlockCardDeal;
    case Cat::SpeedCard: return &shop.SpeedCardDeal;
    case Cat::ControlCard: return &shop.ControlCardDeal;
    case Cat::Booster: return &shop.BoosterDeal;
    case Cat::Shiled: return &shop.ShieldDeal;
    case Cat::ChestBox: break;
  }
  return nullptr;
}

// Far above any deal the shop offers: a larger saved value is damage.
constexpr int kMaxDealAmount = 10'000;
constexpr int kMaxDealPrice = 1'000'000;

}  // namespace

void S_DailyDealSlot::ResetReward() {
  if (IsCardDeal) m_CurrentReward = static_cast<Cat>(Prefs::GetInt(kCardDealCategoryKey, 0));
  const DealKeys k = KeysOf(m_CurrentReward);
  Prefs::SetInt(k.marker, k.markerValue);
}

void S_DailyDealSlot::Renew(S_RewardCheckHandler& rewards) {
  if (IsCardDeal) {
    std::vector<Cat> possible;
    if (rewards.CheckIsPossible_Upgrade_Cards()) possible.push_back(Cat::UnlockCard);
    if (rewards.CheckIsPossible_Upgrade_Speed_Cards()) possible.push_back(Cat::SpeedCard);
    if (rewards.CheckIsPossible_Upgrade_Control_Cards()) possible.push_back(Cat::ControlCard);
    // ChestBox stands for no offer here; saving it makes the slot hide at the next CheckReward.
    m_CurrentReward = possible.empty() ? Cat::ChestBox
                                       : possible[static_cast<size_t>(
                                             engine::Random::Range(0, static_cast<int>(possible.size())))];
    Prefs::SetInt(kCardDealCategoryKey, static_cast<int>(m_CurrentReward));
    if (possible.empty()) return;  // no coaster can take cards: no card offer
  }
  const S_ShopHandler::DealTerms* terms = TermsOf(m_CurrentReward);
  if (!terms) return;
  const DealKeys k = KeysOf(m_CurrentReward);
  // A working copy, so recounting the steps leaves the shop's own terms unchanged.
  rewardRatioHandler range = terms->amount;
  range.RecountSteps();
  // Amounts go up in whole steps: a minimum of 10, 5 steps and a factor of 5 give 10, 15, 20, 25
  // or 30.
  const int amount = range.i_MinReward + engine::Random::Range(0, range.i_Reward_RandRangeValue) *
                                             range.i_Reward_MultipleFactor;
  if (IsCard(m_CurrentReward)) Prefs::SetInt(k.coaster, rewards.Get_DD_Upgrade_Cards(m_CurrentReward));
  Prefs::SetInt(k.amount, amount);
  Prefs::SetInt(k.price, terms->PriceFor(amount));
}

void S_DailyDealSlot::ReadContents() {
  if (IsCardDeal) m_CurrentReward = static_cast<Cat>(Prefs::GetInt(kCardDealCategoryKey, 0));
  const DealKeys k = KeysOf(m_CurrentReward);
  const bool speedOrControl = m_CurrentReward == Cat::SpeedCard || m_CurrentReward == Cat::ControlCard;
  // If the saved key is missing, speed and control cards keep the field's present value and unlock
  // cards fall to 0; a category that has no coaster key gets 0.
  UpgradeIndex = *k.coaster ? Prefs::GetInt(k.coaster, speedOrControl ? UpgradeIndex : 0) : 0;
  RewardCards = *k.amount ? Prefs::GetInt(k.amount, speedOrControl ? RewardCards : 0) : 0;
  price = *k.price ? Prefs::GetInt(k.price, k.priceDefault) : 0;
}

bool S_DailyDealSlot::ContentsMakeSense() const {
  if (!TermsOf(m_CurrentReward)) return false;
  // An amount of 0 is how a sold offer looks, so the lower bound also hides what MarkSold cleared.
  if (RewardCards < 1 || RewardCards > kMaxDealAmount || price < 0 || price > kMaxDealPrice) return false;
  if (!IsCard(m_CurrentReward)) return true;
  if (UpgradeIndex < 0 || UpgradeIndex >= P::TotalUpgrades) return false;
  S_RewardCheckHandler check;
  // Whether the coaster can still take these cards may have changed since the renewal, so it is
  // asked on each check.
  switch (m_CurrentReward) {
    case Cat::UnlockCard: return check.CanTakeUnlockCards(UpgradeIndex);
    case Cat::SpeedCard: return check.NeedsSpeedCards(UpgradeIndex);
    default: return check.NeedsControlCards(UpgradeIndex);
  }
}

void S_DailyDealSlot::CheckReward() {
  ReadContents();
  IsActive = ContentsMakeSense();
  gameObject().SetActive(IsActive);
  if (!IsActive) return;
  const DealKeys k = KeysOf(m_CurrentReward);
  if (t_DealName) {
    // Coasters are numbered from 1 on screen: index 2 reads COASTER-3.
    t_DealName->text = IsCard(m_CurrentReward) ? std::string(k.name) + " COASTER-" + std::to_string(UpgradeIndex + 1)
                                               : std::string(k.name);
  }
  if (t_DealValue) t_DealValue->text = "+" + std::to_string(RewardCards);
  if (t_DealPrice) t_DealPrice->text = std::to_string(price);
}

void S_DailyDealSlot::MarkSold() {
  // A renewal writes fresh contents; until then the offer stays sold.
  ResetReward();
  // For boosters and shields the marker is a separate key that ReadContents does not look at, so
  // it is the zero amount that ends the offer.
  const DealKeys k = KeysOf(m_CurrentReward);
  if (*k.amount) Prefs::SetInt(k.amount, 0);
}

void S_DailyDealSlot::BuyBtnClick() {
  SoundManager::Play(SoundEffect::Click);
  // Reads the saved offer again so that the sale uses what is stored now; a click on an offer
  // already sold stops at the next line.
  CheckReward();
  if (!IsActive) return;
  if (P::Gems() < price) {
    if (S_StorePage::Instance) S_StorePage::Instance->Show_Toast(kNotEnoughGems);
    return;
  }
  P::Gems(P::Gems() - price);
  switch (m_CurrentReward) {
    case Cat::UnlockCard: P::Set_Upgrade_Cards(UpgradeIndex, P::get_Upgrade_Cards(UpgradeIndex) + RewardCards); break;
    case Cat::SpeedCard:
      P::Set_Upgrade_Speed_Cards(UpgradeIndex, P::get_Upgrade_Speed_Cards(UpgradeIndex) + RewardCards);
      break;
    case Cat::ControlCard:
      P::Set_Upgrade_Control_Cards(UpgradeIndex, P::get_Upgrade_Control_Cards(UpgradeIndex) + RewardCards);
      break;
    case Cat::Booster: P::Booster(P::Booster() + RewardCards); break;
    case Cat::Shiled: P::Shield(P::Shield() + RewardCards); break;
    case Cat::ChestBox: break;
  }
  engine::Log::Info("---- daily deal bought: category ", static_cast<int>(m_CurrentReward), " x", RewardCards,
                    " for ", price, " gems");
  // Must come before the CheckReward below, which then finds an amount of 0 and hides the slot.
  MarkSold();
  MenuLinks::WalletChanged();
  CheckReward();
  if (S_StorePage::Instance) S_StorePage::Instance->ResetLayout();
}
