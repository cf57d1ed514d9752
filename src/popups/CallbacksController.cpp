/*
 * Adds a positive number of coins to the stored balance, logs the credit and tells the main menu,
 * if there is one. The first component to wake becomes the shared instance, and only that one
 * clears it when destroyed.
 */
#include "popups/CallbacksController.h"

#include "menu/S_Mainmenu.h"
#include "platform/core/Log.h"
#include "profile/S_PreferenceHandler.h"

void CallbacksController::Awake() {
  if (!instance) instance = this;
}

void CallbacksController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void CallbacksController::AddCoins(int coins) { AddCoins(coins, RewardDescType::Other, RewardType::Coins); }

void CallbacksController::AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType) {
  using Prefs = S_PreferenceHandler;
  // A full wallet stays full; a negative amount is never a reward.
  if (coins <= 0) return;
  // Stored before the menu is notified, so a balance read in response is the new one.
  Prefs::Coins(Prefs::SaturatedAdd(Prefs::Coins(), coins));
  engine::Log::Info("coins: ", coins, " credited (reason ", static_cast<int>(rewardDescType), ", kind ",
                    static_cast<int>(rewardType), ")");
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->NotifyWalletChanged();
}
