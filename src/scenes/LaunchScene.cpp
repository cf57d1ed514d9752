#include "scenes/LaunchScene.h"

#include "platform/core/Engine.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/SoundManager.h"
#include "scenes/RaceSceneBuilder.h"

namespace scenes {

using namespace engine;

namespace {

// Shows the launch overlay, then loads the menu.
class LaunchSequence : public Component {
 public:
  void Start() override {
    Invoke("LoadMenu", kLaunchSeconds, [] { Engine::Get().scenes().LoadScene("S_MainMenu"); });
  }
};

}  // namespace

void BuildLaunchScene(Scene& scene) {
  // Coming back to the launch scene must not make a second sound manager.
  if (!SoundManager::Instance && !Engine::Get().scenes().persistent().FindObjectOfType<SoundManager>(true)) {
    GameObject* sound = scene.CreateObject("SoundManager");
    sound->AddComponent<SoundManager>();
    Engine::Get().scenes().DontDestroyOnLoad(sound);
  }
  scene.CreateObject("Launch")->AddComponent<LaunchSequence>();
}

const char* MainMenuLevelScene() {
  static std::string name;
  const int level = S_PreferenceHandler::SelectedLevelSP();
  const LevelInfo& info = LevelInfo::Get();
  if (level < 2 || level >= static_cast<int>(info.SPLevels.size())) {
    name = "Interaction";
  } else {
    name = info.SPLevels[static_cast<size_t>(level)].SceneName;
  }
  return name.c_str();
}

void BuildMainMenuScene(Scene& scene) { BuildRaceSceneFromFile(scene, MainMenuLevelScene()); }

}  // namespace scenes
