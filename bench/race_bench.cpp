// A whole headless race, both trains running, from the start to the outcome.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "profile/S_PreferenceHandler.h"
#include "race/CoasterTrigger.h"
#include "race/GameManager.h"
#include "race/Playercontroller.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_WholeMultiPlayerRace(benchmark::State& state) {
  Prefs::OpenInMemory();
  Animator::playMotions = false;  // as the headless game runs
  S_PreferenceHandler::SelectedMode(1);
  S_PreferenceHandler::SelectedTheme(4);
  S_PreferenceHandler::SelectedLevelMP(2);
  double raceSeconds = 0, wallSeconds = 0;
  long triggers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Engine e;
    Input::Reset();
    Input::Install(e);
    Tweener::Install(e);
    scenes::RegisterBuildList(e.scenes());
    e.scenes().LoadImmediately("Candy_Level_3");
    // The train's intro hold begins 0.1 s after it spawns; start after it, as a player would.
    for (int i = 0; i < 30; ++i) e.Frame(kDt);
    triggers = static_cast<long>(e.scenes().GetActiveScene().objects().size());
    auto* pc = Playercontroller::currentpathfollower.get();
    pc->_canPlayerMove = true;
    pc->IsIntro = false;
    GameManager::Instance->m_GameState = e_GameState::GamePlay;
    state.ResumeTiming();
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    while (GameManager::InGamePlay() && frames < 60 * 600) {
      e.Frame(kDt);
      ++frames;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    raceSeconds += frames * kDt;
  }
  state.counters["race_s"] = raceSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = raceSeconds / wallSeconds;
  state.counters["scene_objects"] = static_cast<double>(triggers);
  Prefs::Close();
}
BENCHMARK(BM_WholeMultiPlayerRace)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
