/*
 * Connects its object's button to the ad manager's leaderboard call; a click without a manager is
 * ignored.
 */
#include "popups/ShowLBHandler.h"

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void ShowLBHandler::Start() {
  if (auto* b = gameObject().GetComponent<engine::Button>()) {
    b->onClick.Add(this, "ShowLeaderBoards", [] {
      if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
    });
  }
}
