/*
 * Lets the player spend control cards to raise the selected coaster's control level. ReadLevels
 * copies levels, cards and the current need from the profile into the fields, and ShowCounts draws
 * from those fields, so they must run in that order after a change. Closing leads back to the
 * selected-upgrade page, while equipping leaves for the hub.
 */
#include "menu/S_ControlUpgradePageHandler.h"

#include "menu/HubLink.h"
#include "menu/PageSupport.h"
#include "menu/S_UpgradePage.h"
#include "menu/S_UpgradeSelectedPageHandler.h"
#include "platform/ui/Image.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/SavedRange.h"
#include "race/SoundManager.h"

using namespace engine;
using namespace page_support;
using Profile = S_PreferenceHandler;

namespace {
// Levels count from 0, so the last one is the count minus 1.
constexpr int kTopLevel = S_PreferenceHandler::TotalUpgrade_ControlLevels - 1;
}

void S_ControlUpgradePageHandler::Awake() {
  Instance = this;
  SetActive(m_MainObj, false);
}

void S_ControlUpgradePageHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void S_ControlUpgradePageHandler::Open() {
  const int s = S_Mainmenu::SelectedCoaster();
  HubLink::SetCurrentPage(S_Mainmenu::Pages::ControlUpgradePage);
  if (S_UpgradePage::Instance) S_UpgradePage::Instance->ShowPicture(CoasterImg.get(), s);
  ShowPage(*this, m_MainObj);
  ReadLevels();
  ShowCounts();
}

void S_ControlUpgradePageHandler::Close() {
  HidePage(*this, m_MainObj);
  if (S_UpgradeSelectedPageHandler::Instance) S_UpgradeSelectedPageHandler::Instance->Open();
}

void S_ControlUpgradePageHandler::CloseBtnClick() {
  Close();
  SoundManager::Play(SoundEffect::Click);
}

void S_ControlUpgradePageHandler::UpgradeBtnClick() { UpgradeControlClick(); }

void S_ControlUpgradePageHandler::UpgradeControlClick() {
  const int s = S_Mainmenu::SelectedCoaster();
  const int level = SavedRange::ControlLevel(s);
  // At the top level, or with too few cards, the click only makes its sound.
  if (level < kTopLevel && AvailableControlCards >= Upgrade_ControlLevel_ReqCards) {
    // With 25 cards and a need of 10, 15 are saved and level 2 becomes 3.
    Profile::Set_Upgrade_Control_Cards(s, AvailableControlCards - Upgrade_ControlLevel_ReqCards);
    Profile::set_Upgrade_Control_Level(s, level + 1);
    // The new level has its own column, so the need must be read again before the texts are drawn.
    ReadLevels();
    ShowCounts();
  }
  SoundManager::Play(SoundEffect::Click);
}

void S_ControlUpgradePageHandler::EquipBtnClick() {
  // Hides the page directly because Close would also open the selected-upgrade page.
  HidePage(*this, m_MainObj);
  // Home is the hub itself: the coaster list this page was reached through closes too.
  if (S_UpgradePage::Instance) S_UpgradePage::Instance->Close();
  HubLink::HomeBtnClick();
  SoundManager::Play(SoundEffect::Click);
}

// Levels and cards of the selected coaster; the need is the current level's
// column (this page charges the column of the level it stands on).
void S_ControlUpgradePageHandler::ReadLevels() {
  const int s = S_Mainmenu::SelectedCoaster();
  SpeedLevel = SavedRange::SpeedLevel(s);
  ControlLevel = SavedRange::ControlLevel(s);
  AvailableSpeedCards = Profile::get_Upgrade_Speed_Cards(s);
  AvailableControlCards = Profile::get_Upgrade_Control_Cards(s);
  Upgrade_ControlLevel_ReqCards = Profile::Upgrade_ControlLevel_ReqCards[s][ControlLevel];
}

void S_ControlUpgradePageHandler::ShowCounts() {
  SetText(t_ControlLevel, std::to_string(ControlLevel + 1));
  SetText(t_ControlCards, std::to_string(AvailableControlCards) + "/" + std::to_string(Upgrade_ControlLevel_ReqCards));
  if (im_ControlBar) {
    // Holding 5 of 20 fills a quarter of the bar; 30 of 20 is cut to a full one.
    const float share = static_cast<float>(AvailableControlCards) / static_cast<float>(Upgrade_ControlLevel_ReqCards);
    im_ControlBar->fillAmount = share < 0 ? 0 : (share > 1 ? 1 : share);
  }
}
