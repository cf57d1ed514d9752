// A whole headless multi-player race, from the start tap to the outcome, with
// the autoplay bot steering the player's train through the real input path
// and the AI train racing it, as `coaster --headless --autoplay --mp` plays.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Animator.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "profile/S_PreferenceHandler.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_WholeMultiPlayerRace(benchmark::State& state) {
  Prefs::OpenInMemory();
  Audio::Init(true);
  Animator::playMotions = false;  // as the headless game runs
  double raceSeconds = 0, wallSeconds = 0, botSeconds = 0;
  long objects = 0;
  int finished = 0;
  // Restarts at 1 on each call, so the five iterations use seeds 1 to 5 and another run repeats
  // them.
  unsigned seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    Random::InitState(seed++);
    // Saved before the scene loads. The track index counts from zero: 2 goes with the "_3" in the
    // scene name below, so change them together.
    S_PreferenceHandler::SelectedMode(1);
    S_PreferenceHandler::SelectedTheme(4);
    S_PreferenceHandler::SelectedLevelMP(2);
    Engine e;
    Input::Reset();
    Input::Install(e);
    Ui::Install(e);
    Tweener::Install(e);
    InputDriver driver;
    driver.Attach(e);
    scenes::RegisterBuildList(e.scenes());
    e.scenes().LoadImmediately("Candy_Level_3");
    objects = static_cast<long>(e.scenes().GetActiveScene().objects().size());
    app::Autoplay bot(driver, false);
    state.ResumeTiming();
    long frames = 0;
    Clock::duration inBot{};
    const auto start = Clock::now();
    // The cap of 36000 frames, 600 s of game time, ends a race that never reaches an outcome.
    while (!bot.RaceOver() && frames < 60 * 600) {
      e.Frame(kDt);
      // Times the bot alone; this span lies inside the wall time, so bot_share stays between 0 and
      // 1.
      const auto botStart = Clock::now();
      bot.Step();
      inBot += Clock::now() - botStart;
      ++frames;
    }
    wallSeconds += Seconds(Clock::now() - start);
    botSeconds += Seconds(inBot);
    raceSeconds += frames * kDt;
    finished += bot.RaceOver() ? 1 : 0;
    state.PauseTiming();
    driver.Detach();
    // The library expects the timer to be running when an iteration ends.
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["race_s"] = raceSeconds / n;
  // Simulated seconds over wall seconds, summed over the races: 90 s raced in 0.5 s gives 180.
  // Setup is in neither sum.
  state.counters["x_real_time"] = raceSeconds / wallSeconds;
  state.counters["bot_share"] = botSeconds / wallSeconds;
  state.counters["scene_objects"] = static_cast<double>(objects);
  // Share of races that ended before the cap: 4 of 5 gives 0.8, and below 1 the other figures
  // include capped races.
  state.counters["finished"] = finished / n;
  Prefs::Close();
}
BENCHMARK(BM_WholeMultiPlayerRace)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
