// The frames in which the coaster list, the selected coaster's page, the two
// card pages, the unlock announcement and the theme page open (target: less
// than 2 ms of frame time each), headless over a race scene with the HUD and
// the menu hub, the UI draw list of every frame built as the window would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "menu/S_ControlUpgradePageHandler.h"
#include "menu/S_SpeedUpgradePageHandler.h"
#include "menu/S_ThemeSelectionPageHandler.h"
#include "menu/S_UpgradePage.h"
#include "menu/S_UpgradeSelectedPageHandler.h"
#include "menu/S_UpgradeUnlockedPageHandler.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiDraw.h"
#include "race/GameManager.h"
#include "race/Playercontroller.h"
#include "race/RaceHud.h"
#include "scenes/HubBuilder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
const engine::Vec2 kDrawable{540, 960};

struct MenuScene {
  std::unique_ptr<engine::Engine> engine;
  engine::UiDrawList list;
  MenuScene() {
    engine::Prefs::OpenInMemory();
    engine::Audio::Init(true);
    engine = std::make_unique<engine::Engine>();
    engine::Audio::AttachTo(*engine);
    engine::Input::Install(*engine);
    engine::Input::SetScreenSize(kDrawable);
    engine::Ui::Install(*engine);
    engine::Tweener::Install(*engine);
    engine->scenes().Register("Menu", [](engine::Scene& s) {
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
      BuildRaceHud(s);
      scenes::BuildHub(s);
    });
    engine->scenes().LoadImmediately("Menu");
    for (int i = 0; i < 10; ++i) Frame();
  }
  ~MenuScene() {
    engine::Tweener::Clear();
    engine.reset();
    engine::Audio::Shutdown();
    engine::Prefs::Close();
  }
  void Frame() {
    engine->Frame(kDt);
    engine::BuildUiDrawList(kDrawable, list);
  }
  // Runs `open` and the frame it lands in; their wall time in milliseconds.
  double TimedFrame(const std::function<void()>& open) {
    const auto start = std::chrono::steady_clock::now();
    open();
    Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  void Settle() {
    for (int i = 0; i < 40; ++i) Frame();
  }
};

void MeasureOpening(benchmark::State& state, const std::function<void()>& open, const std::function<void()>& close) {
  MenuScene scene;
  double worst = 0;
  for (auto _ : state) {
    worst = std::max(worst, scene.TimedFrame(open));
    state.PauseTiming();
    scene.Settle();
    close();
    scene.Settle();
    state.ResumeTiming();
  }
  state.counters["worst_frame_ms"] = worst;
}

// The frame with nothing opening: the hub over the waiting race.
void BM_HubFrame(benchmark::State& state) {
  MenuScene scene;
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

void BM_CoasterListOpens(benchmark::State& state) {
  MeasureOpening(
      state, [] { S_UpgradePage::Instance->Open(); }, [] { S_UpgradePage::Instance->Close(); });
}
BENCHMARK(BM_CoasterListOpens)->Unit(benchmark::kMicrosecond);

void BM_SelectedCoasterPageOpens(benchmark::State& state) {
  MeasureOpening(
      state, [] { S_UpgradeSelectedPageHandler::Instance->Open(); },
      [] { S_UpgradeSelectedPageHandler::Instance->Close(); });
}
BENCHMARK(BM_SelectedCoasterPageOpens)->Unit(benchmark::kMicrosecond);

void BM_SpeedCardPageOpens(benchmark::State& state) {
  MeasureOpening(
      state, [] { S_SpeedUpgradePageHandler::Instance->Open(); },
      [] {
        S_SpeedUpgradePageHandler::Instance->Close();  // goes back to the selected coaster's page
        S_UpgradeSelectedPageHandler::Instance->Close();
      });
}
BENCHMARK(BM_SpeedCardPageOpens)->Unit(benchmark::kMicrosecond);

void BM_ControlCardPageOpens(benchmark::State& state) {
  MeasureOpening(
      state, [] { S_ControlUpgradePageHandler::Instance->Open(); },
      [] {
        S_ControlUpgradePageHandler::Instance->Close();  // goes back to the selected coaster's page
        S_UpgradeSelectedPageHandler::Instance->Close();
      });
}
BENCHMARK(BM_ControlCardPageOpens)->Unit(benchmark::kMicrosecond);

void BM_UnlockAnnouncementOpens(benchmark::State& state) {
  MeasureOpening(
      state, [] { S_UpgradeUnlockedPageHandler::Instance->Open(1); },
      [] { S_UpgradeUnlockedPageHandler::Instance->Close(); });
}
BENCHMARK(BM_UnlockAnnouncementOpens)->Unit(benchmark::kMicrosecond);

void BM_ThemePageOpens(benchmark::State& state) {
  MeasureOpening(
      state, [] { S_ThemeSelectionPageHandler::Instance->Open(); },
      [] { S_ThemeSelectionPageHandler::Instance->Close(); });
}
BENCHMARK(BM_ThemePageOpens)->Unit(benchmark::kMicrosecond);

}  // namespace
