#pragma once
// GiftPayout: what opening a gift chest or claiming the daily reward pays,
// written to the profile in one go (the same frame, so one settings commit:
// a crash can neither lose nor double it). The gift page shows what this
// returns; it never writes a balance itself.
//
// A gift chest of type t (0-3) pays
//   coins  = the shop's chest coins + t x (1 or 2) coin steps
//   gems   = the shop's chest gems  + t x (1 or 2) gem steps
//   and one item drawn by the reward engine:
//   unlock / speed / control cards = the engine's base amount + t x (2 or 3) steps of the range drawn from,
//   boosters / shields             = t + (0, 1 or 2) + 3.
// The daily reward pays the shop's daily coins only.
#include "profile/S_RewardCheckHandler.h"

class S_ShopHandler;

struct GiftPayout {
  using Category = S_RewardCheckHandler::e_RewardCatagory;

  int RewardCoins = 0;
  int RewardGems = 0;
  Category item = Category::ChestBox;  // ChestBox: no item (the daily reward)
  int coaster = 0;                     // the item's coaster (card items)
  int RewardCards = 0;                 // cards, boosters or shields of the item

  // Draws and pays a gift chest of type giftType (0-3; any other value pays as
  // type 0, with a warning).
  static GiftPayout PayGiftChest(int giftType, S_RewardCheckHandler& rewards);
  // Pays the daily reward's coins.
  static GiftPayout PayDailyReward(S_ShopHandler& shop);
};
