#pragma once
// S_DailyDealSlot: one offer of the store's daily deals, bought with gems.
// Its contents (coaster, amount, price) live in the profile under the "DD_"
// keys of its category; they are written at each renewal and read when the
// offer is shown and bought. An offer is shown (IsActive) only while its
// contents make sense: a card offer needs a coaster that can still take
// those cards, every offer a positive amount and a price of 0 or more. A
// bought offer is sold until the next renewal.
//
// The card offer (IsCardDeal) takes its category at each renewal, among the
// kinds of cards some coaster can still take, and keeps it under
// "DD_CardDeal_Category" (0: no card offer).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/S_RewardCheckHandler.h"

class S_DailyDealSlot : public engine::Component {
 public:
  using Category = S_RewardCheckHandler::e_RewardCatagory;
  static constexpr const char* kCardDealCategoryKey = "DD_CardDeal_Category";
  static constexpr const char* kNotEnoughGems = "Not enough gems";

  Category m_CurrentReward = Category::Booster;  // the offer's category
  bool IsCardDeal = false;                        // the category is chosen at renewal
  bool IsActive = false;                          // the offer is shown in the panel
  engine::Ref<engine::GameObject> m_DealImg;      // picture (an icon per category in the scene)
  engine::Ref<engine::Text> t_DealName, t_DealValue, t_DealPrice;
  engine::Ref<engine::Button> BuyBtn;
  int UpgradeIndex = 0;  // read at buying time
  int RewardCards = 0;
  int price = 0;

  // The marker key's value after a renewal or a purchase.
  void ResetReward();
  // Draws and writes fresh contents (a renewal).
  void Renew(S_RewardCheckHandler& rewards);
  // Reads the contents, decides IsActive and fills the texts.
  void CheckReward();
  // ---- button ------------------------------------------------------------
  void BuyBtnClick();

 private:
  void ReadContents();
  bool ContentsMakeSense() const;
  void MarkSold();
};
