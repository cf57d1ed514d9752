#pragma once
// What the reward pages ask of the hub they sit in (S_Mainmenu): the page it
// counts as current, the wallet-changed notification, showing the hub again,
// the theme page, and the click sound. Each call does nothing when there is
// no hub (or no sound manager) in the scene, so the pages also run alone.
#include "menu/S_Mainmenu.h"

namespace MenuLinks {

using Page = S_Mainmenu::Pages;

Page CurrentPage();
void SetCurrentPage(Page page);
// Runs the hub's wallet-changed notification (every open page's wallet texts).
void WalletChanged();
// The hub is current again: CurrentPage := Menu and its coaster panel refreshed.
void ShowMenu();
// Refreshes the hub's upgrade panel (after the store closes).
void RefreshUpgradePanel();
// Opens the theme page again (the gift page returning to it).
void OpenThemePage();

}  // namespace MenuLinks
