#include "app/AdsPlayer.h"

#include "ads/AdOverlay.h"
#include "ads/ConsentForm.h"
#include "platform/core/GameObject.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiPath.h"

namespace app {
namespace {

// Frames between two taps, so that a tap shows its effect first.
constexpr int kTapFrames = 10;
constexpr const char* kAccept = "ConsentForm/Form/Panel/Notice/Accept";
constexpr const char* kClose = "AdOverlay/FullScreen/Close";

bool Tappable(engine::GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  const auto* button = go->GetComponent<engine::Button>();
  return !button || button->interactable;
}

}  // namespace

bool AdsPlayer::InTheWay() {
  const bool form = ConsentForm::Instance && ConsentForm::Instance->showing();
  const bool ad = AdOverlay::Instance && AdOverlay::Instance->showing();
  return form || ad;
}

bool AdsPlayer::Step() {
  if (!InTheWay()) {
    frames_ = 0;
    return popUps_.Step();
  }
  if (!driver_.idle() || ++frames_ < kTapFrames) return true;
  frames_ = 0;
  const bool form = ConsentForm::Instance && ConsentForm::Instance->showing();
  engine::GameObject* target = engine::FindUiPath(form ? kAccept : kClose);
  // A rewarded ad could be skipped at once; a player waits for the reward.
  const bool countdownOver = form || (AdOverlay::Instance && AdOverlay::Instance->secondsLeft() <= 0);
  if (countdownOver && Tappable(target)) driver_.Tap(engine::ScreenToCanvas(engine::UiCenterOnScreen(target)));
  return true;
}

}  // namespace app
