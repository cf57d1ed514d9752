/*
 * Gives the pop-ups their shared animations, coin claim, video request, click sound and store
 * texts. The animation helpers ignore a null object and build their timing through Spring. The
 * claim and video helpers look up the ad objects at each call, so they also work when those are
 * absent.
 */
#include "popups/PopUpSupport.h"

#include "ads/AD_Wrapper.h"
#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/ServiceSettings.h"
#include "platform/tween/Tweener.h"
#include "popups/CallbacksController.h"
#include "race/SoundManager.h"

using namespace engine;

namespace popup {
namespace {

TweenDef Spring(float seconds, float delay) {
  TweenDef def;
  def.duration = seconds;
  def.delay = delay;
  def.ease = EaseType::Spring;
  def.ignoreTimeScale = true;
  return def;
}

}  // namespace

void SlideIn(GameObject* panel, Vec3 rest, char axis, float from, float seconds) {
  if (!panel) return;
  // Old tweens stop first, so none keeps moving the panel. The rest position is set before
  // MoveFrom, which animates back to where the panel stands.
  Tweener::StopAll(panel);
  panel->transform().SetLocalPosition(rest);
  // Any axis other than 'x' counts as 'y'.
  Tweener::MoveFrom(panel, axis == 'x' ? Axes::X(from) : Axes::Y(from), Spring(seconds, 0));
}

void PopIn(GameObject* button, float seconds, float delay) {
  if (!button) return;
  Tweener::StopAll(button);
  // Reopening may catch the button half grown, so full size is restored before ScaleFrom takes it
  // as the target.
  button->transform().SetLocalScale({1, 1, button->transform().localScale().z});
  Tweener::ScaleFrom(button, Axes::XY(0, 0), Spring(seconds, delay));
}

void ScaleFromZero(GameObject* go, float seconds, float delay) {
  if (!go) return;
  Tweener::ScaleFrom(go, Axes::XY(0, 0), Spring(seconds, delay));
}

void ScaleUpFromNothing(GameObject* go, float seconds, float delay) {
  if (!go) return;
  Tweener::StopAll(go);
  go->transform().SetLocalScale({0, 0, 0});
  Tweener::ScaleTo(go, Axes::All({1, 1, 1}), Spring(seconds, delay));
}

int ClaimCoins(int n) {
  const int bonus = AdManager::instance ? AdManager::instance->RewardToWatchAnotherVideo : 0;
  // With n = 400 and a bonus of 100, 500 is credited, announced and returned. Without an ad
  // manager the bonus is 0 and there is no toast.
  const int amount = n + bonus;
  if (CallbacksController::instance) CallbacksController::instance->AddCoins(amount);
  if (AdManager::instance) AdManager::instance->ShowToast(std::to_string(amount) + " coins added successfully");
  return amount;
}

bool ShowRewarded(std::function<void()> onReward) {
  AD_Wrapper* ads = AD_Wrapper::instance.get();
  if (!ads) return false;
  ads->ShowRewarded(std::move(onReward));
  // True means the request was passed on, not that the reward was earned.
  return true;
}

void Click() {
  SoundManager::Play(SoundEffect::Click);
}

std::string StoreAppLink() {
  return ServiceSettings::Get("store_app_link", "market://details") + "?id=" +
         ServiceSettings::Get("package_id", "com.coasterrush.game");
}

std::string StoreWebLink() {
  return ServiceSettings::Get("store_web_link", "https://play.google.com/store/apps/details") + "?id=" +
         ServiceSettings::Get("package_id", "com.coasterrush.game");
}

std::string ProductName() { return ServiceSettings::Get("product_name", "Coaster Rush"); }

}  // namespace popup
