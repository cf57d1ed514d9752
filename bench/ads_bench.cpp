// The logic of the frames in which a full-screen ad or the consent form opens
// and closes (target: no such frame over 16 ms), headless, with the launch
// scene's ad objects on a simulated network that answers at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "ads/AD_Wrapper.h"
#include "ads/AdOverlay.h"
#include "ads/ConsentForm.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/input/Input.h"
#include "platform/net/ServiceSettings.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "scenes/AdObjects.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct AdScene {
  std::unique_ptr<engine::Engine> engine;
  AdScene() {
    engine::ServiceSettings::Set("network", "on");
    engine::ServiceSettings::Set("ads_network", "on");
    engine::ServiceSettings::Set("ads_latency", "0");
    engine::ServiceSettings::Set("ads_video_seconds", "0");
    engine::Prefs::OpenInMemory();
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine::MainThreadQueue::Install(*engine);
    engine::Ui::Install(*engine);
    engine::Tweener::Install(*engine);
    engine->scenes().Register("Launch", [](engine::Scene& s) { scenes::BuildAdObjects(s); });
    engine->scenes().LoadImmediately("Launch");
    AD_Wrapper::instance->InitializeADS();
    for (int i = 0; i < 10; ++i) engine->Frame(kDt);
  }
  ~AdScene() {
    engine.reset();
    engine::MainThreadQueue::Clear();
    engine::Prefs::Close();
  }
  // Runs one frame and returns its wall time in milliseconds.
  double TimedFrame(const std::function<void()>& before) {
    const auto start = std::chrono::steady_clock::now();
    before();
    engine->Frame(kDt);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

void BM_InterstitialOpensAndCloses(benchmark::State& state) {
  AdScene scene;
  double worst = 0;
  for (auto _ : state) {
    worst = std::max(worst, scene.TimedFrame([] { AD_Wrapper::instance->ShowInterstitial(); }));
    worst = std::max(worst, scene.TimedFrame([] { AdOverlay::Instance->Close(); }));
    scene.engine->Frame(kDt);  // the reload arrives
  }
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_InterstitialOpensAndCloses)->Unit(benchmark::kMicrosecond);

void BM_ConsentFormOpensAndCloses(benchmark::State& state) {
  AdScene scene;
  double worst = 0;
  for (auto _ : state) {
    worst = std::max(worst, scene.TimedFrame([] { ConsentForm::Present(); }));
    worst = std::max(worst, scene.TimedFrame([] { ConsentForm::Instance->Accept(); }));
  }
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_ConsentFormOpensAndCloses)->Unit(benchmark::kMicrosecond);

}  // namespace
