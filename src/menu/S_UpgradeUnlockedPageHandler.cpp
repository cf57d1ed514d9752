/*
 * Announces a bought coaster and, on Continue, makes it the selected one. The index given on
 * opening is kept until then, because the button passes none.
 */
#include "menu/S_UpgradeUnlockedPageHandler.h"

#include "menu/CoasterPlacing.h"
#include "menu/HubLink.h"
#include "menu/PageSupport.h"
#include "menu/S_UpgradePage.h"
#include "platform/ui/Image.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"

using namespace engine;
using namespace page_support;

void S_UpgradeUnlockedPageHandler::Awake() {
  Instance = this;
  SetActive(m_MainObj, false);
}

void S_UpgradeUnlockedPageHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void S_UpgradeUnlockedPageHandler::Open(int Index) {
  SoundManager::Play(SoundEffect::CoasterUnlocked);
  UnlockedUpgradeIndex = Index;
  for (const Ref<Image>& img : {CoasterImg, CoasterImgDummy}) {
    // Skipped when the list page, the source of the pictures, doesn't exist; placing goes on
    // regardless.
    if (S_UpgradePage::Instance) S_UpgradePage::Instance->ShowPicture(img.get(), Index);
    PlaceCoasterPicture(img.get(), UpgradePositions, Index);
  }
  ShowPage(*this, m_MainObj);
}

void S_UpgradeUnlockedPageHandler::Close() { HidePage(*this, m_MainObj); }

void S_UpgradeUnlockedPageHandler::ContinueBtnClick() {
  Close();
  HubLink::ShowMenu();
  // The selection has to be stored before the rebuild, which builds the waiting train from the
  // selected coaster.
  S_PreferenceHandler::SelectedUprade(UnlockedUpgradeIndex);
  S_UpgradePage::RebuildWaitingTrain();
  SoundManager::Play(SoundEffect::Click);
}
