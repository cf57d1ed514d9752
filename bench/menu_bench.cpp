// The menu hub over a race level, headless: a steady frame with the hub up,
// and the frame in which each page opens (its open call and the first frame
// of its entrance; target under 2 ms). Drawing is measured separately with
// `coaster --offscreen --report-fps --size 540x960 --scene Sky_Level_2` (the
// hub stays up while nothing taps its start).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "menu/S_Mainmenu.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "profile/S_PreferenceHandler.h"
#include "scenes/RaceSceneBuilder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct HubScene {
  std::unique_ptr<engine::Engine> engine;
  HubScene() {
    engine::Prefs::OpenInMemory();
    S_PreferenceHandler::UnlockedLevelsSP(4);
    S_PreferenceHandler::SelectedLevelSP(3);
    S_PreferenceHandler::SelectedMode(0);
    engine::Audio::Init(true);
    engine = std::make_unique<engine::Engine>();
    engine::Audio::AttachTo(*engine);
    engine::Input::Install(*engine);
    engine::Input::SetScreenSize({540, 960});
    engine::Ui::Install(*engine);
    engine::Tweener::Install(*engine);
    engine->scenes().Register("Sky_Level_2", [](engine::Scene& s) { scenes::BuildRaceSceneFromFile(s, "Sky_Level_2"); });
    engine->scenes().LoadImmediately("Sky_Level_2");
    Frames(60);
  }
  ~HubScene() {
    engine::Tweener::Clear();
    engine.reset();
    engine::Audio::Shutdown();
    engine::Prefs::Close();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kDt);
  }
  double TimedFrame(const std::function<void()>& before) {
    const auto start = std::chrono::steady_clock::now();
    before();
    engine->Frame(kDt);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

void BM_HubFrame(benchmark::State& state) {
  HubScene scene;
  for (auto _ : state) scene.Frames(1);
  state.counters["hub_up"] = S_Mainmenu::IsUp() ? 1 : 0;
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

// Opens the page, times that frame, then lets it come in and goes back to the hub.
void BM_OpenPage(benchmark::State& state, const std::string& page) {
  HubScene scene;
  double worst = 0, total = 0;
  int opened = 0;
  for (auto _ : state) {
    const double ms = scene.TimedFrame([&page] { S_Mainmenu::Instance->OpenPage(page); });
    worst = std::max(worst, ms);
    total += ms;
    ++opened;
    state.PauseTiming();
    scene.Frames(30);
    // Reloading the level puts every page back to closed.
    scene.engine->scenes().LoadImmediately("Sky_Level_2");
    scene.Frames(30);
    state.ResumeTiming();
  }
  state.counters["open_frame_ms"] = opened ? total / opened : 0;
  state.counters["worst_open_frame_ms"] = worst;
}
BENCHMARK_CAPTURE(BM_OpenPage, Modes, std::string("S_ModeSelectionPageHandler"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_OpenPage, Levels, std::string("S_LevelSelectionPageHandler"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_OpenPage, Settings, std::string("S_SettingsPageHandler"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_OpenPage, Coasters, std::string("S_UpgradePage"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_OpenPage, Themes, std::string("S_ThemeSelectionPageHandler"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_OpenPage, Store, std::string("S_StorePage"))->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
