#pragma once
// Where the upgrade and theme pages meet the hub: the current-page record,
// the hub's panel and wallet refreshes, and the pages the hub routes to.
// One home for these calls, so that every page asks the hub the same way;
// each call does nothing when no hub is live (a page built on its own).
#include <functional>
#include <string>

namespace engine {
class Object;
}

class HubLink {
 public:
  HubLink() = delete;

  // The hub's page values (stored as ints by the ad policy's reports).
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
    ControlUpgradePage = 9
  };

  static void SetCurrentPage(Page page);
  static Page CurrentPage();
  static void HideAllPages();
  // The hub's picture of the selected coaster, its bars and its panel.
  static void SetSpeedUI();
  static void SetUpgradeLevelDetails();
  // Back on the hub: the page record and the panel.
  static void ShowMenu();
  // The hub's home button (plays its own click).
  static void HomeBtnClick();
  // Runs the wallet-changed notification, and the hub's wallet texts.
  static void WalletChanged();
  // Subscribes to the wallet-changed notification; the handler dies with its owner.
  static void OnWalletChanged(const engine::Object* owner, const std::string& name, std::function<void()> fn);
  // The track list of the selected theme.
  static void OpenTrackList();
  // The theme page's full chest of `giftType`, opened on the gift page.
  static void OpenThemeChest(int giftType);
};
