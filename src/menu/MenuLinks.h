#pragma once
// What the reward pages ask of the hub they sit in: the page the hub counts
// as current, the wallet-changed notification, showing the hub again, the
// theme page, and the click sound. Each call is a no-op when the hub (or the
// sound manager) is not in the scene, so the pages also run on their own.
namespace MenuLinks {

enum class Page : int {
  Menu = 0,
  Upgrade = 1,
  SinglePlayerLvlSelection = 2,
  MultiPlayerLvlSelection = 3,
  ThemeSelection = 4,
  Store = 5,
  GiftUnlockPage = 6,
  UpgradeSelectedPage = 7,
  SpeedUpgradePage = 8,
  ControlUpgradePage = 9,
};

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
// A short message over the page ("Not enough gems").
void Toast(const char* text);
// Sound effect number `effect` through the sound manager, when there is one.
void Sound(int effect);
inline void ClickSound() { Sound(0); }

}  // namespace MenuLinks
