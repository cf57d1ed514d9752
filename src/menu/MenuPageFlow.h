#pragma once
// The page pattern every menu page follows: open shows the page's root and
// plays its entrance (PageAnimHandler::Call_TweenIn); close plays the exit and
// hides the root at once or after a short delay. And the menu's sounds, played
// only when a sound manager exists.
#include <string>

#include "platform/core/Object.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace menu {

// Shows the root and plays its entrance; cancels a pending hide of `owner`'s.
void ShowPage(engine::Component& owner, const engine::Ref<engine::GameObject>& root);
// Plays the exit; hides the root after `delaySeconds` (0: at once), scheduled
// on `owner` under the name "DisablePage".
void HidePage(engine::Component& owner, const engine::Ref<engine::GameObject>& root, float delaySeconds);
// Hides the root at once, without the exit (a page that closes as another opens).
void HideNow(const engine::Ref<engine::GameObject>& root);


}  // namespace menu
