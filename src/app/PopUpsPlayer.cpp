/*
 * Clears engagement pop-ups by tapping their buttons through the input driver. A fixed table pairs
 * each pop-up with a test for being shown and the buttons to try; Step takes the first entry that
 * is up, waits out a frame count and taps the first button it finds. Step is meant to run once per
 * frame, since its pacing counts calls.
 */
#include "app/PopUpsPlayer.h"

#include <string>
#include <vector>

#include "menu/UiTag.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/UiPath.h"
#include "popups/CoinsAddedPopUp.h"
#include "popups/DailyGiftPage.h"
#include "popups/GiftBoxPopUp.h"
#include "popups/OfflineEarningsPage.h"
#include "popups/RatePage.h"
#include "popups/SharePage.h"
#include "popups/SocialBtnsController.h"
#include "popups/UpdatePopHandler.h"
#include "popups/WatchToUnlockPopUp.h"

namespace app {
namespace {

// Idle calls of Step per attempt: nine wait, the tenth taps.
constexpr int kTapFrames = 10;

struct Choice {
  const char* op;
  const char* argument;
};

struct Plan {
  const char* cls;
  bool (*shown)();
  std::vector<Choice> choices;  // the first one on screen is tapped
};

template <class P>
bool Shown(const engine::Ref<P>& p) {
  return p && p->IsShown();
}

// Built on first use and kept for the whole run, so Step may hold a pointer to an entry. The order
// of choices matters too: RatePage tries its stars only when neither RateClick nor ThankYouClick
// is found.
const std::vector<Plan>& Plans() {
  // Pop-ups opened by another one come first (the coins pop-up over the gift box).
  static const std::vector<Plan> plans{
      {"CoinsAddedPopUp", [] { return Shown(CoinsAddedPopUp::instance); }, {{"ClaimBtnClick", ""}}},
      {"DailyGiftPage", [] { return Shown(DailyGiftPage::Instance); }, {{"ClaimBtnClick", ""}}},
      {"OfflineEarningsPage", [] { return Shown(OfflineEarningsPage::Instance); }, {{"ClaimBtnClick", ""}}},
      {"GiftBoxPopUp", [] { return Shown(GiftBoxPopUp::instance); }, {{"NoThanksBtnClick", ""}}},
      {"RatePage", [] { return Shown(RatePage::instance); }, {{"RateClick", ""}, {"ThankYouClick", ""}, {"StarClick", "5"}}},
      {"SharePage", [] { return Shown(SharePage::instance); }, {{"Close", ""}}},
      {"SocialBtnsController", [] { return Shown(SocialBtnsController::instance); }, {{"Close", ""}}},
      {"UpdatePopHandler", [] { return Shown(UpdatePopHandler::Instance); }, {{"Close", ""}}},
      {"WatchToUnlockPopUp", [] { return Shown(WatchToUnlockPopUp::instance); }, {{"ContinueBtnClick", ""}, {"Close", ""}}},
  };
  return plans;
}

}  // namespace

bool PopUpsPlayer::InTheWay() {
  for (const Plan& p : Plans()) {
    if (p.shown()) return true;
  }
  return false;
}

bool PopUpsPlayer::Step() {
  const Plan* up = nullptr;
  for (const Plan& p : Plans()) {
    if (p.shown()) {
      up = &p;
      break;
    }
  }
  if (!up) {
    frames_ = 0;
    return false;
  }
  // While the driver is still playing input, || skips the increment, so only idle frames count
  // towards the tap.
  if (!driver_.idle() || ++frames_ < kTapFrames) return true;
  // Reset before the search, so a button not found yet is looked for again ten idle frames later.
  frames_ = 0;
  for (const Choice& c : up->choices) {
    // Buttons still growing in (or faded out) are not found: the player waits for them.
    if (engine::GameObject* button = UiTag::FindButton(up->cls, c.op, -1, c.argument)) {
      driver_.Tap(engine::ScreenToCanvas(engine::UiCenterOnScreen(button)));
      break;
    }
  }
  return true;
}

}  // namespace app
