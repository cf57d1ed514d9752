#include "app/Game.h"

#include "app/ReplayRecorder.h"
#include "app/SaveNotice.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Prefs.h"
#include "scenes/BuildList.h"
#include "scenes/RaceSceneBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/input/InputDriver.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/Http.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"

namespace app {

using engine::Log;
using engine::Prefs;

Game::Game(const AppOptions& options) : options_(options) {}

Game::~Game() { Shutdown(); }

engine::Engine& Game::engine() { return *engine_; }
engine::InputDriver& Game::input() { return *input_; }

// data/services.json holds the defaults of the outside services' settings;
// --set overrides them.
static void LoadServiceSettings(const AppOptions& options) {
  const std::string path = engine::DataPath("services.json");
  std::ifstream in(path);
  if (in) {
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object()) {
      for (const auto& [k, v] : j.items()) {
        engine::ServiceSettings::Set(k, v.is_string() ? v.get<std::string>() : v.dump());
      }
    } else {
      Log::Warn("services: ", path, " is not a JSON object; using the built-in defaults");
    }
  }
  for (const auto& [k, v] : options.settings) engine::ServiceSettings::Set(k, v);
  // Headless and offscreen runs are for tests, automation, balancing and
  // frame-rate checks: they see no ads unless asked (--set ads_network=on),
  // so a race summary depends on the seed alone. A career plays through the
  // real screens as a player would, consent form and ads included.
  const bool adsAsked = std::any_of(options.settings.begin(), options.settings.end(),
                                   [](const auto& kv) { return kv.first == "ads_network"; });
  const RunMode mode = options.playedMode();
  const bool noWindow = mode == RunMode::Headless || mode == RunMode::Offscreen;
  if (noWindow && options.career == 0 && !adsAsked) {
    engine::ServiceSettings::Set("ads_network", "off");
  }
}

std::vector<std::string> Game::ServiceSettingNames() {
  std::vector<std::string> names;
  std::ifstream in(engine::DataPath("services.json"));
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) names.push_back(k);
  }
  // The simulated ad network's file holds its defaults: "fill" is set as ads_fill.
  std::ifstream network(engine::DataPath("ads/ad_network.json"));
  const auto n = nlohmann::json::parse(network, nullptr, false);
  if (n.is_object()) {
    for (const auto& [k, v] : n.items()) names.push_back("ads_" + k);
  }
  return names;
}

bool Game::Init(std::string& error) {
  engine_ = std::make_unique<engine::Engine>();
  const auto seed = options_.seedGiven
                        ? options_.seed
                        : static_cast<unsigned long long>(
                              std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::InitState(seed);
  // The seed in use, also for the autoplay player's own dice.
  options_.seed = seed;

  const std::string dataDir = engine::ResolveDataDir(options_.dataDir);
  switch (Prefs::Open(dataDir)) {
    case engine::PrefsOpenResult::Ok:
      break;
    case engine::PrefsOpenResult::RecoveredFromDamage:
      Log::Warn("settings: the saved settings were damaged and have been set aside; starting fresh");
      break;
    case engine::PrefsOpenResult::Locked:
      error = "another copy of the game is running with the data folder " + dataDir + " (" +
              Prefs::lastError() + ")";
      return false;
    case engine::PrefsOpenResult::Failed:
      // A read-only or broken data folder: the game plays on with its
      // settings in memory, and the save notice tells the player.
      Log::Error("settings: progress is not saved this run: ", Prefs::lastError());
      std::cerr << "coaster: " << app::SaveNotice::kPrefix << Prefs::lastError() << "\n";
      break;
  }
  LoadServiceSettings(options_);
  engine::Analytics::SetFolder(dataDir);
  // Only the windowed game hands addresses to the browser.
  engine::UrlOpener::SetSystemOpening(options_.mode == RunMode::Window);

  // Input first: the UI claims presses in the same phase, before any Update reads them.
  engine::Input::Reset();
  engine::Input::SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  engine::Input::Install(*engine_);
  // Answers of the web worker and the outside services, before the UI and the game read input.
  engine::MainThreadQueue::Install(*engine_);
  engine::Ui::Install(*engine_);
  engine::Tweener::Install(*engine_);
  // Headless and offscreen runs are silent; a window without a sound device falls back to silence.
  engine::Audio::Init(options_.mode != RunMode::Window);
  // Nothing is seen headless: riders' bobbing and shakes are left out.
  engine::Animator::playMotions = options_.playedMode() != RunMode::Headless;
  engine::Audio::AttachTo(*engine_);
  input_ = std::make_unique<engine::InputDriver>();
  input_->Attach(*engine_);
  engine_->AddPhaseHandler(engine::Phase::EndOfFrame, "settings-commit", [] { Prefs::Commit(); });
  scenes::RegisterBuildList(engine_->scenes());
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<ReplayRecorder>(options_, options_.record);
    if (!recorder_->Start(error)) return false;
  }
  if (beforeFirstScene) beforeFirstScene();

  auto& scenes = engine_->scenes();
  const std::string first = options_.scene.empty() ? scenes.NameOf(0) : options_.scene;
  if (!scenes.Has(first)) {
    error = "there is no scene named '" + first + "'";
    return false;
  }
  scenes.LoadImmediately(first);
  SaveNotice::Build(scenes.GetActiveScene());
  if (std::string levelError = scenes::TakeLevelError(); !levelError.empty()) {
    error = levelError;
    return false;
  }
  return true;
}

void Game::Frame(float dt) {
  if (!engine_) return;
  if (recorder_) recorder_->BeforeFrame(dt);
  engine_->Frame(dt);
  // A level that cannot be played ends the run with its reason, instead of an
  // empty scene that waits forever.
  if (std::string levelError = scenes::TakeLevelError(); !levelError.empty()) {
    std::cerr << "coaster: " << levelError << "\n";
    RequestQuit(1);
  }
  if (engine_->quitRequested() && !quit_) {
    Prefs::Commit();
    RequestQuit(0);
  }
  if (recorder_) recorder_->AfterFrame();
  if (afterFrame) afterFrame();
}

void Game::OnFocusLost() { Prefs::Commit(); }

void Game::RequestQuit(int code) {
  quit_ = true;
  exitCode_ = code;
}

void Game::Shutdown() {
  if (shutDown_ || !engine_) return;
  shutDown_ = true;
  if (recorder_) recorder_->FinishRun();
  if (input_) input_->Detach();
  engine::Http::Shutdown();
  engine_->Shutdown();
  engine::MainThreadQueue::Clear();
  engine::Audio::Shutdown();
  if (recorder_) recorder_->FinishSettings();
  if (beforeSettingsClose) beforeSettingsClose();
  Prefs::Close();
  input_.reset();
  engine_.reset();
  recorder_.reset();
}

}  // namespace app
