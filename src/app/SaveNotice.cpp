/*
 * Polls Prefs every update and shows a toast when its count of save problems has changed, then
 * hides it after a fixed time. Build creates the canvas once with the toast hidden and keeps it
 * across scene loads.
 */
#include "app/SaveNotice.h"

#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace app {

using namespace engine;

SaveNotice* SaveNotice::Build(Scene& scene) {
  // Above every page and pop-up: the player must see it wherever it happens.
  GameObject* canvas = CreateCanvas(scene, "SaveNotice", 400);
  auto* notice = canvas->AddComponent<SaveNotice>();
  GameObject* toast = CreatePanel(&canvas->transform(), "Toast", Place(Anchor::Top, {0, -260}, {980, 190}),
                                  {.color = UiColors::kNavy, .cornerRadius = 50, .raycastTarget = false});
  notice->text_ = CreateText(&toast->transform(), "Text", "", Stretch(30, 14, 30, 14), {.fontSize = 44})
                      ->GetComponent<Text>();
  toast->SetActive(false);
  notice->toast_ = toast;
  TagToast(toast, "SaveNotice");
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
  return notice;
}

void SaveNotice::Update() {
  // Comparing the count and not the text lets a new problem with the same wording show again and
  // restart the time.
  if (Prefs::saveProblemCount() != shownCount_ && !Prefs::saveProblem().empty()) {
    shownCount_ = Prefs::saveProblemCount();
    if (text_) text_->text = kPrefix + Prefs::saveProblem();
    if (toast_) toast_->SetActive(true);
    hideAt_ = Time::unscaledTime() + kShowSeconds;
  }
  // A hideAt_ of -1 means nothing is waiting to be hidden; a toast shown at 12 s goes at the first
  // update from 17 s on.
  if (hideAt_ >= 0 && Time::unscaledTime() >= hideAt_) {
    hideAt_ = -1;
    if (toast_) toast_->SetActive(false);
  }
}

}  // namespace app
