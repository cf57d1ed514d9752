#pragma once
// Where the upgrade and theme pages meet the hub (S_Mainmenu): the current
// page record, the hub's panel and wallet refreshes, and the pages the hub
// routes to. Each call does nothing when no hub is live, so a page works the
// same built on its own.
#include <functional>
#include <string>

#include "menu/S_Mainmenu.h"

namespace engine {
class Object;
}

class HubLink {
 public:
  HubLink() = delete;

  static void SetCurrentPage(S_Mainmenu::Pages page);
  static void HideAllPages();
  // The hub's picture of the selected coaster, its bars and its panel.
  static void SetSpeedUI();
  static void SetUpgradeLevelDetails();
  // Back on the hub: the page record and the panel.
  static void ShowMenu();
  // The hub's home button (plays its own click).
  static void HomeBtnClick();
  // Runs the wallet-changed notification (the hub's wallet texts are one of its handlers).
  static void WalletChanged();
  // Subscribes to the wallet-changed notification; the handler dies with its owner.
  static void OnWalletChanged(const engine::Object* owner, const std::string& name, std::function<void()> fn);
  // Opens the page of that class through the hub's openers.
  static void OpenPage(const std::string& pageClass);
  static bool HasPage(const std::string& pageClass);
};
