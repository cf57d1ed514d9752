/*
 * Lets the player pick a theme for a multi-player race and shows the progress toward the theme
 * chest. Open redraws the locks, fill bar, race count, chest and avatar from saved values, so
 * changes made elsewhere appear when the page is next opened. A theme press is saved before the
 * level page opens, and the chest button hands over to the gift page.
 */
#include "menu/S_ThemeSelectionPageHandler.h"

// Sections: lifecycle | page | buttons | helpers

#include <algorithm>
#include <string>

#include "menu/HubLink.h"
#include "menu/PageSupport.h"
#include "menu/S_ChestBoxHandler.h"
#include "menu/S_GiftPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/SavedRange.h"
#include "race/LevelInfo.h"
#include "race/Profile.h"
#include "race/SoundManager.h"

using namespace engine;
using namespace page_support;
using Prefs = S_PreferenceHandler;

namespace {

// At least 1 even when no themes are loaded, so the limits built on it stay usable.
int ThemeCount() { return std::max(1, static_cast<int>(LevelInfo::Get().m_Themes.size())); }

}  // namespace

// ---- lifecycle --------------------------------------------------------------------

void S_ThemeSelectionPageHandler::Awake() {
  Instance = this;
  SetActive(m_MainObj, false);
}

void S_ThemeSelectionPageHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// ---- page -------------------------------------------------------------------------

bool S_ThemeSelectionPageHandler::IsOpen(int index) {
  // The unlocked value itself is included: if it is 2, themes 0, 1 and 2 are open.
  return index >= 0 && index <= SavedRange::UnlockedThemes(ThemeCount());
}

void S_ThemeSelectionPageHandler::Open() {
  HubLink::SetCurrentPage(S_Mainmenu::Pages::ThemeSelection);
  ShowPage(*this, m_MainObj);
  for (int i = 0; i < static_cast<int>(mlist_Locks.size()); ++i) SetActive(mlist_Locks[static_cast<size_t>(i)], !IsOpen(i));

  i_FillBarValue = Prefs::ChestBox_ThemeSelection_FillBar();
  // Only the drawn value is limited. The raw one stays in the field for the full check below, so a
  // fill of 1.25 shows a full bar and "4/4".
  const float shown = std::clamp(i_FillBarValue, 0.0f, 1.0f);
  if (ChestBoxFillBar) ChestBoxFillBar->fillAmount = shown;
  // The small addition stops a float just under a whole race from being cut down: 0.4999 gives
  // 1.9996, then 2.0006, and the text reads "2/4".
  const int races = static_cast<int>(shown * kRacesPerChest + 0.001f);
  SetText(t_ChestProgress, std::to_string(races) + "/" + std::to_string(kRacesPerChest));

  // The saved type is used as an array index below, so it has to be brought into 0 to 3 first.
  i_CurrentChestBox = SavedRange::Clamp(Prefs::ChestBox_ThemeSelection(), 0, kChestTypes - 1, "ChestBox_ThemeSelection");
  // All chests go off first, or the one from an earlier opening would stay visible beside the
  // current one.
  for (const auto& chest : ChestBoxes) {
    if (chest) chest->gameObject().SetActive(false);
  }
  S_ChestBoxHandler* chest = ChestBoxes[static_cast<size_t>(i_CurrentChestBox)].get();
  if (chest) chest->gameObject().SetActive(true);

  // Any fill of 1 or more is a full bar (the race adds a quarter per race, without a ceiling).
  const bool full = i_FillBarValue >= 1.0f;
  if (ChestBoxBtn) ChestBoxBtn->interactable = full;
  if (chest) {
    if (full) {
      chest->PlayChestBoxIdleAnim(kIdleDelay);
    } else {
      chest->PlayChestBoxSlotInitAnim();
    }
  }
  Set_Avatar();
}

void S_ThemeSelectionPageHandler::Close() { HidePage(*this, m_MainObj); }

// ---- buttons ----------------------------------------------------------------------

void S_ThemeSelectionPageHandler::BackBtnClick() {
  Close();
  HubLink::ShowMenu();
  SoundManager::Play(SoundEffect::Click);
}

void S_ThemeSelectionPageHandler::SelectTheme(int Index) {
  // IsOpen accepts the unlocked value itself, so the second test is needed at the end of the list:
  // with five themes, index 5 is refused even if the unlocked value is 5. A refused press only
  // makes the click sound.
  if (IsOpen(Index) && Index < ThemeCount()) {
    Prefs::SelectedTheme(Index);
    HubLink::OpenPage("S_LevelSelectionPageMPHandler");
    Close();
  }
  SoundManager::Play(SoundEffect::Click);
}

void S_ThemeSelectionPageHandler::ChestBtnClick() {
  if (!S_GiftPage::Instance) {
    Log::Warn("---- the theme chest opens on the gift page, and this menu has none");
    return;
  }
  // The gift page pays the full chest as it opens, draws the next one and
  // empties the bar; it comes back here when closed.
  S_GiftPage::Instance->OpenThemeChest();
}

// Prefers the profile's avatar pictures and falls back to the opponents' pictures. With neither
// list the image keeps what it shows.
void S_ThemeSelectionPageHandler::Set_Avatar() {
  if (!im_Avatar) return;
  const std::vector<std::string>* pictures = nullptr;
  if (Profile::Instance && !Profile::Instance->spr_Avatars.empty()) pictures = &Profile::Instance->spr_Avatars;
  if (!pictures && !LevelInfo::Get().spr_Opp.empty()) pictures = &LevelInfo::Get().spr_Opp;
  if (!pictures) return;
  const int last = static_cast<int>(pictures->size()) - 1;
  // The two lists may differ in length, so the saved avatar is held to the range of the list in
  // use.
  im_Avatar->sprite = (*pictures)[static_cast<size_t>(SavedRange::Clamp(Prefs::_iSelectedAvatar(), 0, last, "SelectedAvatar"))];
}
