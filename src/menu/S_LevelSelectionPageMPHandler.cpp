/*
 * Shows the tracks of the saved theme and supplies the lookups its entries use. Open corrects the
 * saved theme before the background and the entries are painted, because each entry reads that
 * saved value itself. An entry the player cannot afford calls back to Show_Toast.
 */
#include "menu/S_LevelSelectionPageMPHandler.h"

#include <algorithm>
#include <iterator>

#include "menu/MenuPageFlow.h"
#include "menu/S_LevelSelectionItem_MP.h"
#include "menu/S_Mainmenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/SoundManager.h"

using namespace engine;

namespace {
constexpr float kCloseSeconds = 0.25f;
// Indexed by theme number, so the order has to follow the order of the themes in the catalogue.
constexpr const char* kPrefixes[] = {"Sky_Level_", "Choco_Level_", "Blue_Level_", "Mountain_Level_", "Candy_Level_"};
}  // namespace

void S_LevelSelectionPageMPHandler::Awake() {
  Instance = this;
  menu::HideNow(m_MainObj);
  // The toast is hidden by scale alone, which is the size Show_Toast grows it from.
  if (_gToastObj) _gToastObj->transform().SetLocalScale({0, 0, 0});
}

void S_LevelSelectionPageMPHandler::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_LevelSelectionPageMPHandler::Open() {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->CurrentPage = S_Mainmenu::Pages::MultiPlayerLvlSelection;
  menu::ShowPage(*this, m_MainObj);
  // A saved theme outside the catalogue is put back on the nearest one, so the
  // list, the matchmaking and the race all read the same theme.
  const int stored = S_PreferenceHandler::SelectedTheme();
  const int themes = static_cast<int>(
      (S_Mainmenu::Instance ? S_Mainmenu::Instance->Levels() : LevelInfo::Get()).m_Themes.size());
  // With five themes a saved 7 becomes 4 and -1 becomes 0. An empty catalogue would give clamp an
  // upper bound of -1, so the stored value is then kept.
  const int theme = themes > 0 ? std::clamp(stored, 0, themes - 1) : stored;
  if (theme != stored) {
    Log::Warn("menu: the saved theme ", stored, " is outside the themes; using ", theme);
    S_PreferenceHandler::SelectedTheme(theme);
  }
  if (BGImg && theme >= 0 && theme < static_cast<int>(BGThemeSprites.size())) {
    BGImg->color = BGThemeSprites[static_cast<size_t>(theme)];
  }
  for (const auto& item : LevelItems) {
    if (item) item->SetLevel();
  }
}

void S_LevelSelectionPageMPHandler::Close() {
  menu::HidePage(*this, m_MainObj, kCloseSeconds);
  SoundManager::Play(SoundEffect::Click);
}

void S_LevelSelectionPageMPHandler::Show_Toast() {
  GameObject* toast = _gToastObj.get();
  if (!toast) return;
  // A repeated tap drops the tweens still pending; otherwise the earlier shrink would run against
  // the new growth.
  Tweener::StopAll(toast);
  TweenDef grow;
  grow.duration = kToastTweenSeconds;
  grow.ease = EaseType::OutBack;
  Tweener::ScaleTo(toast, Axes::All({1, 1, 1}), grow);
  TweenDef shrink = grow;
  // Both tweens are queued at once, so the shrink waits out the growth and the hold: it starts at
  // 1.25 seconds and ends at 1.5.
  shrink.delay = kToastTweenSeconds + kToastHoldSeconds;
  Tweener::ScaleTo(toast, Axes::All({0, 0, 0}), shrink);
}

std::string S_LevelSelectionPageMPHandler::ScenePrefix(int theme) {
  if (theme < 0 || theme >= static_cast<int>(std::size(kPrefixes))) return "";
  return kPrefixes[theme];
}

const LevelData* S_LevelSelectionPageMPHandler::TrackOf(int theme, int track) {
  const LevelInfo& info = S_Mainmenu::Instance ? S_Mainmenu::Instance->Levels() : LevelInfo::Get();
  if (theme < 0 || theme >= static_cast<int>(info.m_Themes.size())) return nullptr;
  const auto& tracks = info.m_Themes[static_cast<size_t>(theme)].LevelsInTheme;
  if (track < 0 || track >= static_cast<int>(tracks.size())) return nullptr;
  // Points into the catalogue itself, so the caller does not own it and must not keep it past a
  // change of the track list.
  return &tracks[static_cast<size_t>(track)];
}
