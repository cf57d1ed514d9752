/*
 * Draws one coaster's row in the upgrade list and handles buying, selecting and previewing it. The
 * row keeps no state of its own: ownership and selection are read from the saved profile at each
 * redraw, so a change has to be saved before the rows are drawn again. Buying also selects the
 * coaster.
 */
#include "menu/S_UpgradeItem.h"

#include "menu/HubLink.h"
#include "menu/PageSupport.h"
#include "menu/S_UpgradePage.h"
#include "menu/S_UpgradeUnlockedPageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/SavedRange.h"
#include "race/SoundManager.h"

using namespace engine;
using namespace page_support;
using Profile = S_PreferenceHandler;

namespace {

S_UpgradePage* List() { return S_UpgradePage::Instance.get(); }

bool Owned(int coaster) { return Profile::get_Upgrade_Status(coaster) == 1; }

}  // namespace

void S_UpgradeItem::Open() {
  SetText(t_BuyUpgradePrice, std::to_string(Profile::UpgradePrices[i_Index]));
  SetUpgradeItem();
}

void S_UpgradeItem::SetUpgradeItem() {
  const bool owned = Owned(i_Index);
  SetActive(g_LockObj, !owned);
  SetActive(g_BuyWithCoins, !owned);
  SetActive(g_Select, owned);
  // Starts from the unselected look, so a row that has lost the selection drops its frame here.
  ShowUnselected();
  if (i_Index == S_Mainmenu::SelectedCoaster()) ShowSelected();
}

void S_UpgradeItem::ShowUnselected() {
  SetActive(g_SelectedUpgradeBox, false);
  SetText(t_Select, "Select");
}

void S_UpgradeItem::ShowSelected() {
  SetActive(g_SelectedUpgradeBox, true);
  SetText(t_Select, "Selected");
}

// ---- buttons ----------------------------------------------------------------------

void S_UpgradeItem::BuyWithCoinsClick() {
  const int price = Profile::UpgradePrices[i_Index];
  const int coins = SavedRange::Coins();
  // Too few coins change nothing. The toast names the full price, not the shortfall: at a price of
  // 500 with 300 coins it asks for 500.
  if (coins < price) {
    if (List()) List()->Show_Toast(price, 1);
    return;
  }
  SetActive(g_LockObj, false);
  SetActive(g_BuyWithCoins, false);
  Profile::set_Upgrade_Status(i_Index, 1);
  Profile::Coins(coins - price);
  HubLink::WalletChanged();
  Profile::SelectedUprade(i_Index);
  if (S_UpgradeUnlockedPageHandler::Instance) S_UpgradeUnlockedPageHandler::Instance->Open(i_Index);
  // Ownership and selection are stored by now, so this redraw frames the new coaster and clears
  // the frame of the one selected before.
  if (List()) {
    List()->SetUpradeItems();
    List()->Close();
  }
}

void S_UpgradeItem::UpgradeSelect() {
  // Only an owned coaster can be raced with; its button is hidden otherwise.
  if (!Owned(i_Index)) {
    Log::Warn("---- coaster ", i_Index, " is locked and cannot be selected");
    return;
  }
  // Clears the frame on every row, this one included, so it must run before ShowSelected.
  if (List()) List()->HideAllSelectedUpgradeItems();
  ShowSelected();
  Profile::SelectedUprade(i_Index);
  if (List()) {
    List()->SetCurrentUpgrade();
    List()->Close();
  }
  HubLink::SetSpeedUI();
  SoundManager::Play(SoundEffect::CoasterSelected);
  S_UpgradePage::RebuildWaitingTrain();
}

void S_UpgradeItem::UpgradeLockClick() {
  // Previews the coaster's name and picture on the page without changing the saved selection.
  if (List()) List()->SetCurrentUpgrade(i_Index);
  SoundManager::Play(SoundEffect::CoasterSelected);
}
