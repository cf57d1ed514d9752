/*
 * Shows the selected coaster's page and leads on to its two card upgrades. Opening reads the
 * selected coaster's index once and uses it for the name, the pictures, the saved levels, the card
 * counts and the required cards, so a change made elsewhere appears only at the next opening.
 * Hiding takes the page off screen, while closing also makes the coaster list the current page
 * again.
 */
#include "menu/S_UpgradeSelectedPageHandler.h"

#include "menu/CoasterPlacing.h"
#include "menu/HubLink.h"
#include "menu/PageSupport.h"
#include "menu/S_ControlUpgradePageHandler.h"
#include "menu/S_SpeedUpgradePageHandler.h"
#include "menu/S_UpgradePage.h"
#include "platform/ui/Image.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/SavedRange.h"
#include "race/SoundManager.h"

using namespace engine;
using namespace page_support;
using Profile = S_PreferenceHandler;

void S_UpgradeSelectedPageHandler::Awake() {
  Instance = this;
  SetActive(m_MainObj, false);
}

void S_UpgradeSelectedPageHandler::OnDestroy() {
  // A newer instance may have taken over the pointer; only the one it still names may clear it.
  if (Instance.get() == this) Instance.reset();
}

void S_UpgradeSelectedPageHandler::Open() {
  const int s = S_Mainmenu::SelectedCoaster();
  HubLink::SetCurrentPage(S_Mainmenu::Pages::UpgradeSelectedPage);
  ShowPage(*this, m_MainObj);
  SetText(t_UpgradeName, S_UpgradePage::CoasterName(s));
  for (const Ref<Image>& img : {m_UpgradeImage, m_UpgradeImageDummy}) {
    // Without the list page both images keep their old sprite, but they are still placed.
    if (S_UpgradePage::Instance) S_UpgradePage::Instance->ShowPicture(img.get(), s);
    PlaceCoasterPicture(img.get(), UpgradePositions, s);
  }
  const int speed = SavedRange::SpeedLevel(s);
  const int control = SavedRange::ControlLevel(s);
  // Levels are stored from 0 and shown from 1: a stored 2 reads "3", while the required cards
  // below still come from column 2.
  SpeedLevel = speed + 1;
  ControlLevel = control + 1;
  AvailableSpeedCards = Profile::get_Upgrade_Speed_Cards(s);
  AvailableControlCards = Profile::get_Upgrade_Control_Cards(s);
  SetText(t_SpeedLevel, std::to_string(SpeedLevel));
  SetText(t_ControlLevel, std::to_string(ControlLevel));
  // This page shows the column of the current level for both kinds.
  SetText(t_SpeedCards, std::to_string(AvailableSpeedCards) + "/" +
                            std::to_string(Profile::Upgrade_SpeedLevel_ReqCards[s][speed]));
  SetText(t_ControlCards, std::to_string(AvailableControlCards) + "/" +
                              std::to_string(Profile::Upgrade_ControlLevel_ReqCards[s][control]));
}

void S_UpgradeSelectedPageHandler::Hide() { HidePage(*this, m_MainObj); }

void S_UpgradeSelectedPageHandler::Close() {
  Hide();
  HubLink::SetCurrentPage(S_Mainmenu::Pages::Upgrade);
}

void S_UpgradeSelectedPageHandler::SpeedOptionClick() {
  // Hide, not Close: the list must not become the current page on the way to a card page.
  Hide();
  // The speed card page is reached from here; it refreshes itself on opening.
  if (S_SpeedUpgradePageHandler::Instance) S_SpeedUpgradePageHandler::Instance->Open();
  SoundManager::Play(SoundEffect::Click);
}

void S_UpgradeSelectedPageHandler::ControlOptionClick() {
  Hide();
  if (S_ControlUpgradePageHandler::Instance) S_ControlUpgradePageHandler::Instance->Open();
  SoundManager::Play(SoundEffect::Click);
}

void S_UpgradeSelectedPageHandler::CloseBtnClick() {
  Close();
  SoundManager::Play(SoundEffect::Click);
}
