/*
 * Shows how close the selected coaster is to its next speed level and sells that level for cards
 * and coins. SetUpgradeLevelReqCardsCount reads the saved level and cards, keeps the counts in the
 * page's fields and draws the bar, button and texts from them. UpgradeSpeedClick reads level and
 * coins afresh but spends the card counts in those fields, so they must belong to the coaster
 * selected at that moment.
 */
#include "menu/S_SpeedUpgradePageHandler.h"

#include "menu/HubLink.h"
#include "menu/PageSupport.h"
#include "menu/S_UpgradePage.h"
#include "menu/S_UpgradeSelectedPageHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/SavedRange.h"
#include "race/SoundManager.h"

using namespace engine;
using namespace page_support;
using Profile = S_PreferenceHandler;

namespace {
constexpr int kTopLevel = S_PreferenceHandler::TotalUpgrade_SpeedLevels - 1;
}

void S_SpeedUpgradePageHandler::Awake() {
  Instance = this;
  SetActive(m_MainObj, false);
}

void S_SpeedUpgradePageHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void S_SpeedUpgradePageHandler::Open() {
  SetSpeedUI();
  ShowPage(*this, m_MainObj);
}

void S_SpeedUpgradePageHandler::Close() {
  HidePage(*this, m_MainObj);
  if (S_UpgradeSelectedPageHandler::Instance) S_UpgradeSelectedPageHandler::Instance->Open();
}

void S_SpeedUpgradePageHandler::CloseBtnClick() {
  Close();
  SoundManager::Play(SoundEffect::Click);
}

void S_SpeedUpgradePageHandler::SetSpeedUI() {
  if (S_UpgradePage::Instance) S_UpgradePage::Instance->ShowPicture(CoasterImg.get(), S_Mainmenu::SelectedCoaster());
  SetUpgradeLevelReqCardsCount();
}

void S_SpeedUpgradePageHandler::SetUpgradeLevelReqCardsCount() {
  const int s = S_Mainmenu::SelectedCoaster();
  SpeedLevel = SavedRange::SpeedLevel(s);
  AvailableSpeedCards = Profile::get_Upgrade_Speed_Cards(s);
  float fill = 1;
  bool ready = false;
  // Only below the top level is there a next column to read. At the top the page shows "Full", a
  // full bar and a button that cannot be pressed.
  if (SpeedLevel < kTopLevel) {
    // The step to the next level is tied to the next level's column.
    Upgrade_SpeedLevel_ReqCards = Profile::Upgrade_SpeedLevel_ReqCards[s][SpeedLevel + 1];
    ready = AvailableSpeedCards >= Upgrade_SpeedLevel_ReqCards;
    // With 3 cards held and 10 needed the bar stands at 0.3; with 12 held it stays at 1 and the
    // button is enabled.
    fill = ready ? 1.0f : static_cast<float>(AvailableSpeedCards) / static_cast<float>(Upgrade_SpeedLevel_ReqCards);
    SetText(t_SpeedCards, std::to_string(AvailableSpeedCards) + "/" + std::to_string(Upgrade_SpeedLevel_ReqCards));
  } else {
    Upgrade_SpeedLevel_ReqCards = 0;
    SetText(t_SpeedCards, "Full");
  }
  if (im_UpgradeBar) im_UpgradeBar->fillAmount = fill < 0 ? 0 : fill;
  if (UpgradeBtn) UpgradeBtn->interactable = ready;
  // Saved levels count from 0 and the page counts from 1, so level 0 reads "1".
  SetText(t_SpeedLevel, std::to_string(SpeedLevel + 1));
}

void S_SpeedUpgradePageHandler::UpgradeBtnClick() {
  UpgradeSpeedClick();
  SoundManager::Play(SoundEffect::Click);
}

void S_SpeedUpgradePageHandler::UpgradeSpeedClick() {
  const int s = S_Mainmenu::SelectedCoaster();
  const int level = SavedRange::SpeedLevel(s);
  const int coins = SavedRange::Coins();
  // The button is enabled by cards alone, so it can be pressed with 499 coins; this check then
  // leaves cards, level and coins unchanged.
  if (level < kTopLevel && coins >= kUpgradeCoins && AvailableSpeedCards >= Upgrade_SpeedLevel_ReqCards) {
    Profile::Set_Upgrade_Speed_Cards(s, AvailableSpeedCards - Upgrade_SpeedLevel_ReqCards);
    Profile::set_Upgrade_Speed_Level(s, level + 1);
    // Recomputed once the cards and level are stored; otherwise the fields would still hold the
    // spent cards and a second press could count them again.
    SetUpgradeLevelReqCardsCount();
    SetText(t_SpeedLevel, std::to_string(level + 2));
    Profile::Coins(coins - kUpgradeCoins);
    HubLink::WalletChanged();
    HubLink::SetSpeedUI();
    // The train waiting on the track races at the new level.
    S_UpgradePage::RebuildWaitingTrain();
  }
  SoundManager::Play(SoundEffect::Click);
}
