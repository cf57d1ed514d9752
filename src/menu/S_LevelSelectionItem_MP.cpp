/*
 * Fills one track entry from the level catalogue and, on a tap, checks the coin balance before it
 * opens the connecting page. SetLevel must run before PlayBtnClick, because the tap compares the
 * coins with the fee computed there.
 */
#include "menu/S_LevelSelectionItem_MP.h"

#include "menu/MenuPageFlow.h"
#include "menu/S_ConnectingPage.h"
#include "menu/S_LevelSelectionPageMPHandler.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/LoadingPage.h"
#include "race/SoundManager.h"

using Prefs = S_PreferenceHandler;

void S_LevelSelectionItem_MP::SetLevel() {
  const LevelData* track = S_LevelSelectionPageMPHandler::TrackOf(Prefs::SelectedTheme(), i_LvlNum);
  const int reward = track ? track->LevelReward : 0;
  // Integer division drops the half of an odd reward: 1001 gives a fee of 500. A track outside the
  // catalogue has reward 0 and so fee 0.
  _iEntryFee = reward / 2;
  if (t_EntryFeeTxt) t_EntryFeeTxt->text = "ENTRY FEE : " + std::to_string(_iEntryFee);
  if (t_RewardTxt) t_RewardTxt->text = "REWARD : " + std::to_string(reward);
  if (t_LvlNum) t_LvlNum->text = "TRACK " + std::to_string(i_LvlNum + 1);
  if (t_TargetTxt) t_TargetTxt->text = std::to_string(track ? track->LevelTarget : 0) + " Coasters need to be crossed";
}

void S_LevelSelectionItem_MP::PlayBtnClick() {
  if (Prefs::Coins() < _iEntryFee) {
    if (S_LevelSelectionPageMPHandler::Instance) S_LevelSelectionPageMPHandler::Instance->Show_Toast();
    return;
  }
  Prefs::SelectedLevelMP(i_LvlNum);
  if (S_ConnectingPage::Instance) S_ConnectingPage::Instance->Open();
  const std::string prefix = S_LevelSelectionPageMPHandler::ScenePrefix(Prefs::SelectedTheme());
  // Scene names count tracks from 1, so index 0 of theme 0 becomes Sky_Level_1.
  if (!prefix.empty()) LoadingPage::_sSceneToLoad = prefix + std::to_string(i_LvlNum + 1);
  SoundManager::Play(SoundEffect::Click);
}
