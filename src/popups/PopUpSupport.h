#pragma once
// What every pop-up of the engagement set shares: its entrance animations
// (spring-eased, on unscaled time so a paused game still sees them), the
// common claim step, the rewarded-video request, the store links and the
// click sound. Pop-ups never touch the game's time scale.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace popup {

// The panel goes to its rest position, jumps to `from` on one axis ('x' or
// 'y', local) and springs back to rest over `seconds`.
void SlideIn(engine::GameObject* panel, engine::Vec3 rest, char axis, float from, float seconds = 0.4f);
// The button's tweens stop, its scale is set to 1 and it grows in from zero
// width and height (z untouched) over `seconds` after `delay`.
void PopIn(engine::GameObject* button, float seconds, float delay);
// Grows in from zero width and height to its present scale, without stopping
// its tweens or resetting its scale first.
void ScaleFromZero(engine::GameObject* go, float seconds, float delay);
// Stops its tweens, sets its scale to 0 and scales it to 1 after `delay`.
void ScaleUpFromNothing(engine::GameObject* go, float seconds, float delay);

// The claim step of the coin pop-ups: n + RewardToWatchAnotherVideo is
// credited through CallbacksController and announced by the toast
// "<amount> coins added successfully". Returns the amount.
int ClaimCoins(int n);
// Asks the ad facade for a rewarded video; `onReward` runs only when it was
// earned. False (nothing happens) without a facade.
bool ShowRewarded(std::function<void()> onReward);
// The click sound of buttons.
void Click();
// The store's application link and web link for the game's package.
std::string StoreAppLink();
std::string StoreWebLink();
std::string ProductName();

}  // namespace popup
