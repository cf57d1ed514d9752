/*
 * Passes the reward pages' requests to the hub instance, testing for it on each call because the
 * pages can run in a scene without one.
 */
#include "menu/MenuLinks.h"

#include "race/SoundManager.h"

namespace MenuLinks {

// Without a hub the answer is Menu, not an error value.
Page CurrentPage() { return S_Mainmenu::Instance ? S_Mainmenu::Instance->CurrentPage : Page::Menu; }

void SetCurrentPage(Page page) {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->CurrentPage = page;
}

void WalletChanged() {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->NotifyWalletChanged();
}

void ShowMenu() {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->ShowMenu();
}

void RefreshUpgradePanel() {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->SetUpgradeLevelDetails();
}

void OpenThemePage() {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->OpenPage("S_ThemeSelectionPageHandler");
}

}  // namespace MenuLinks
