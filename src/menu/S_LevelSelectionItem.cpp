/*
 * Paints one level entry from the saved progress and the page's look tables, and starts its level
 * on a tap. Nothing here watches the progress, so SetLevel has to run again after the unlocked
 * level changes. PlayBtnClick stores the selection and the target scene first and loads the
 * loading scene last.
 */
#include "menu/S_LevelSelectionItem.h"

#include "menu/MenuPageFlow.h"
#include "menu/S_LevelSelectionPageHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/LoadingPage.h"
#include "race/SceneNames.h"
#include "race/SoundManager.h"

using Prefs = S_PreferenceHandler;

bool S_LevelSelectionItem::IsCurrent() const { return LvlNo == Prefs::UnlockedLevelsSP(); }

void S_LevelSelectionItem::SetLevel() {
  const S_LevelSelectionPageHandler* page = S_LevelSelectionPageHandler::Instance.get();
  const int unlocked = Prefs::UnlockedLevelsSP();
  const bool current = LvlNo == unlocked;
  const size_t look = current ? 1 : 0;
  if (t_RewardTxt) t_RewardTxt->text = std::to_string(page ? page->RewardOf(LvlNo) : 0);
  if (page) {
    if (LvlBox) LvlBox->color = page->LevelBoxSprites[look];
    if (RewardPatch) RewardPatch->color = page->RewardSprites[look];
    if (t_LvlNum) t_LvlNum->color = page->LvlTxtColors[look];
    if (t_LvlTxt) t_LvlTxt->color = page->LvlTxtColors[look];
  }
  if (m_RaysEffect) m_RaysEffect->SetActive(current);
  // With 3 saved as unlocked, entries 0 to 2 look normal, 3 is highlighted, and 4 upwards are
  // faded and locked.
  const bool locked = LvlNo > unlocked;
  if (m_CanvasGroup) m_CanvasGroup->alpha = locked ? kLockedAlpha : 1.0f;
  if (g_LockObj) g_LockObj->SetActive(locked);
}

void S_LevelSelectionItem::PlayBtnClick() {
  // Reads the saved progress again, so the refusal does not depend on when the entry was last
  // painted.
  if (LvlNo > Prefs::UnlockedLevelsSP()) return;
  SoundManager::Play(SoundEffect::Click);
  Prefs::SelectedLevelSP(LvlNo);
  const auto& levels = LevelInfo::Get().SPLevels;
  if (LvlNo >= 0 && LvlNo < static_cast<int>(levels.size())) {
    LoadingPage::_sSceneToLoad = levels[static_cast<size_t>(LvlNo)].SceneName;
  }
  engine::Engine::Get().scenes().LoadScene(scene_names::kLoading);
}
