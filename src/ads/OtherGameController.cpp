/*
 * Picks one promoted game each time the tile is enabled and opens its link on a click. OnEnable
 * stores the chosen index in OtherGameIndex, and MGBtnClick uses that index in the separate list
 * of links, so both lists must keep the same order.
 */
#include "ads/OtherGameController.h"

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "race/SoundManager.h"

using namespace engine;

void OtherGameController::OnEnable() {
  const AdManager* manager = AdManager::instance.get();
  const Ad_Configs* configs = manager ? manager->M_Ad_Configs.get() : nullptr;
  if (!configs || configs->MgImgLinkList.empty() || manager->MgImgList.empty()) {
    gameObject().SetActive(false);
    return;
  }
  int i = Prefs::GetInt("LastShownMGIndex", -1) + 1;
  // A saved index from a longer list (or a damaged one) starts the turn again.
  if (i < 0 || i >= static_cast<int>(manager->MgImgList.size())) i = 0;
  // Saved before the picture is checked, so an empty entry is passed over at the next enable
  // rather than met again. With three pictures a saved 1 gives 2, and a saved 2 gives 3, which
  // wraps to 0.
  Prefs::SetInt("LastShownMGIndex", i);
  OtherGameIndex = i;
  const std::string& picture = manager->MgImgList[static_cast<size_t>(i)];
  if (picture.empty()) {
    gameObject().SetActive(false);
    return;
  }
  if (OtherGameImage) OtherGameImage->sprite = picture;
  Tweener::StopAll(&gameObject());
  gameObject().transform().SetLocalScale({0, 0, 0});
  Tweener::ScaleTo(&gameObject(), Axes::All({1, 1, 1}), {.duration = 1.0f, .delay = 0.3f, .ease = EaseType::Spring});
}

void OtherGameController::MGBtnClick() {
  SoundManager::Play(SoundEffect::Click);
  const AdManager* manager = AdManager::instance.get();
  const Ad_Configs* configs = manager ? manager->M_Ad_Configs.get() : nullptr;
  // The index was checked against the pictures only, and the list of links may be shorter.
  if (configs && OtherGameIndex >= 0 && OtherGameIndex < static_cast<int>(configs->MgLinkToList.size())) {
    const std::string& link = configs->MgLinkToList[static_cast<size_t>(OtherGameIndex)];
    if (Http::IsWebAddress(link)) UrlOpener::Open(link);
    else Log::Warn("feed: refused the more-games link ", link, ": only http and https are opened");
  }
  gameObject().SetActive(false);
}

void OtherGameController::Close() {
  SoundManager::Play(SoundEffect::Click);
  gameObject().SetActive(false);
}
