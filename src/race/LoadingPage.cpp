/*
 * Settles on one scene name at start, waits out the delay, then starts a background load whose
 * progress is copied to the bar and text each frame. The static request carries the choice from
 * Start to the delayed load, so it must be written before the delay ends. Until a load exists the
 * display stays at 0 %.
 */
#include "race/LoadingPage.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/SoundManager.h"
#include "race/SceneNames.h"

namespace {

// Single-player levels below this one are the tutorial's two stages.
constexpr int kFirstLevelWithOwnScene = 2;

// Track names count from 1 but indices from 0: k = 1 in theme "Sky" matches "Sky_Level_2". The
// whole name must match.
bool IsThemeTrack(const std::string& name, const LevelInfo& info) {
  for (const Theme& theme : info.m_Themes) {
    for (size_t k = 0; k < theme.LevelsInTheme.size(); ++k) {
      if (name == theme.ThemeName + "_Level_" + std::to_string(k + 1)) return true;
    }
  }
  return false;
}

}  // namespace

// The order of the tests sets the priority. In multi-player mode a request that names no track
// falls through to the single-player level. With 10 levels, level 1 gives the tutorial, level 2
// gives SPLevels[2] and level 10 gives "". Negative levels end at the tutorial, so the index below
// is never negative.
std::string LoadingPage::ChooseScene(const std::string& request, int mode, int levelSP, const LevelInfo& info) {
  if (request == scene_names::kMainMenu) return request;
  if (mode == 1 && IsThemeTrack(request, info)) return request;
  if (levelSP < kFirstLevelWithOwnScene) return scene_names::kTutorial;
  if (levelSP >= static_cast<int>(info.SPLevels.size())) return "";
  return info.SPLevels[static_cast<size_t>(levelSP)].SceneName;
}

void LoadingPage::Awake() {
  if (SoundManager::Instance) SoundManager::Instance->StopAllSounds();
}

void LoadingPage::Start() {
  using Prefs = S_PreferenceHandler;
  if (!_LevelInfo) _LevelInfo = &LevelInfo::Get();
  SceneNameToLoad = ChooseScene(_sSceneToLoad, Prefs::SelectedMode(), Prefs::SelectedLevelSP(), *_LevelInfo);
  _sSceneToLoad = SceneNameToLoad;
  ShowProgress(0);
  Invoke("RequestToLoadNextScene", kLoadDelay, [this] { RequestToLoadNextScene(); });
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Loading, 1, 0);
}

void LoadingPage::Update() {
  // A load at 0.45 shows 55 %; the cap holds the bar at full once progress passes 0.9.
  if (_async) ShowProgress(std::min(1.0f, _async->progress + kFillLead));
}

void LoadingPage::RequestToLoadNextScene() { StartRoutine(ieRequestToLoadNextScene()); }

engine::Routine LoadingPage::ieRequestToLoadNextScene() {
  // An empty name means the catalogue had no such level: no load starts and the bar stays at 0 %.
  if (_sSceneToLoad.empty()) co_return;
  _async = engine::Engine::Get().scenes().LoadSceneAsync(_sSceneToLoad);
  if (!_async) engine::Log::Error("loading: there is no scene named '", _sSceneToLoad, "'");
  co_return;
}

void LoadingPage::ShowProgress(float fill) {
  if (_ProgressBarSlider) _ProgressBarSlider->fillAmount = fill;
  // Rounded, so that a fill a hair under 1 still reads "100 %".
  if (txt_Loading1) txt_Loading1->text = std::to_string(std::lround(fill * 100.0f)) + " %";
}
