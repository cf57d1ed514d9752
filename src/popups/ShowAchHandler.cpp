/*
 * Links the button on its own object to the ad manager, which is looked up at each click.
 */
#include "popups/ShowAchHandler.h"

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void ShowAchHandler::Start() {
  if (auto* b = gameObject().GetComponent<engine::Button>()) {
    b->onClick.Add(this, "ShowAchievements", [] {
      if (AdManager::instance) AdManager::instance->ShowAchievements();
    });
  }
}
