#include "scenes/LaunchScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFactory.h"
#include "platform/tween/Ease.h"
#include "ui_anim/ImageFillController.h"
#include "ui_anim/LoopScaleTweenAnim.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/SoundManager.h"
#include "scenes/AdObjects.h"
#include "scenes/PopUpObjects.h"
#include "scenes/RaceSceneBuilder.h"
#include "race/SceneNames.h"

namespace scenes {

using namespace engine;

namespace {

constexpr const char* kLaunchOverlayName = "LaunchOverlay";

}  // namespace

// The launch overlay: the game's name over a bright backdrop and a splash bar
// that fills while the menu gets ready.
void BuildLaunchOverlay(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, kLaunchOverlayName, 50);
  CreatePanel(&canvas->transform(), "Background", Stretch(-4, -4, -4, -4),
              {.color = UiColors::kPurple, .cornerRadius = 0, .outlineWidth = 0, .gradient = true,
               .gradientTop = UiColors::kPink, .shadow = false, .raycastTarget = false});
  GameObject* logo = CreateImage(&canvas->transform(), "Logo", "coaster_4", Place(Anchor::Center, {0, 380}, {420, 420}));
  auto* bob = logo->AddComponent<LoopScaleTweenAnim>();
  bob->_xx = bob->_yy = 1.06f;
  bob->_time = 0.7f;
  bob->_easetype = EaseType::InOutSine;
  CreateText(&canvas->transform(), "Title", "COASTER RUSH", Place(Anchor::Center, {0, 40}, {1000, 200}),
             {.fontSize = 150, .color = UiColors::kYellow, .outlineWidth = 10});
  CreateText(&canvas->transform(), "Subtitle", "Lean, collect, race!", Place(Anchor::Center, {0, -110}, {900, 100}),
             {.fontSize = 64});
  GameObject* bar = CreateSlider(&canvas->transform(), "SplashBar", Place(Anchor::Bottom, {0, 260}, {760, 56}),
                                 {.fill = UiColors::kYellow});
  // The splash controller hides the overlay (switching its own object off) once
  // the bar is full, just before the menu loads: the tutorial may stop the game
  // clock at once, and the bar runs on that clock.
  auto* fill = canvas->AddComponent<ImageFillController>();
  fill->fillSlider = bar->GetComponent<Slider>();
  fill->fillingTime = kLaunchSeconds - 0.1f;
}

void BuildLaunchScene(Scene& scene) {
  // Coming back to the launch scene must not make a second sound manager.
  if (!SoundManager::Instance && !Engine::Get().scenes().persistent().FindObjectOfType<SoundManager>(true)) {
    GameObject* sound = scene.CreateObject("SoundManager");
    sound->AddComponent<SoundManager>();
    Engine::Get().scenes().DontDestroyOnLoad(sound);
  }
  // The overlay survives scene loads too: coming back shows the one that
  // exists again (its bar refills when it is switched on), never a second one.
  GameObject* overlay = nullptr;
  for (GameObject* root : Engine::Get().scenes().persistent().rootObjects()) {
    if (root->name == kLaunchOverlayName) overlay = root;
  }
  if (overlay) {
    overlay->SetActive(true);
  } else {
    BuildLaunchOverlay(scene);
  }
  // The ad policy manager runs the launch sequence: it loads the menu scene after kLaunchSeconds.
  // It survives scene loads, so coming home (the race's home button opens
  // this scene again) runs the sequence of the one that exists once more.
  if (AdManager* manager = AdManager::instance.get()) {
    manager->IsMenuLoaded = false;
    manager->LoadFirstScene();
  } else {
    BuildAdObjects(scene);
  }
  BuildPopUpObjects(scene);
}

std::string MainMenuLevelScene() {
  using Prefs = S_PreferenceHandler;
  const LevelInfo& info = LevelInfo::Get();
  const int levels = static_cast<int>(info.SPLevels.size());
  if (levels <= kFirstLevelAfterTutorial) return scene_names::kTutorial;
  int level = Prefs::SelectedLevelSP();
  if (level < 0 || level >= levels) {
    const int clamped = std::clamp(level, 0, levels - 1);
    Log::Warn("menu: the saved single-player level ", level, " is outside the levels; using ", clamped);
    level = clamped;
  }
  // The tutorial's two stages, while it is unfinished.
  if (level < kFirstLevelAfterTutorial && Prefs::UnlockedLevelsSP() < kFirstLevelAfterTutorial) {
    if (level != Prefs::SelectedLevelSP()) Prefs::SelectedLevelSP(level);
    return scene_names::kTutorial;
  }
  // Past the tutorial a selected tutorial stage gives way to the player's
  // current level: the one the level list highlights, the last once all are won.
  if (level < kFirstLevelAfterTutorial) level = std::min(Prefs::UnlockedLevelsSP(), levels - 1);
  if (level != Prefs::SelectedLevelSP()) Prefs::SelectedLevelSP(level);
  return info.SPLevels[static_cast<size_t>(level)].SceneName;
}

void BuildMainMenuScene(Scene& scene) {
  // The menu's race is a single-player race: the hub opens over it.
  S_PreferenceHandler::SelectedMode(0);
  BuildRaceSceneFromFile(scene, MainMenuLevelScene());
}

}  // namespace scenes
