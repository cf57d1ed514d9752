/*
 * Drives one Game frame by frame through race after race and compares what is alive at an early
 * and a late start, so that whatever a race leaves behind shows as growth. Run owns the loop:
 * RaceOf turns an index into options, and PlayRace loads that scene and steps a fresh bot until it
 * reports the end. GoHome passes through the menu before some of the races. Both wait through
 * RunUntil, whose limits count frames of dt_, not real time. The input driver is shared by all of
 * them and is cleared before each scene load.
 */
#include "app/Batch.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Image.h"
#include "race/Camerahandler.h"
#include "race/CoasterTrigger.h"
#include "race/PathFollower.h"

namespace app {

namespace {

using nlohmann::json;

constexpr int kSingleLevels = 10;
constexpr int kThemes = 5, kTracks = 3;
// Every fifth race goes home first.
constexpr int kHomeEvery = 5;
// Game seconds a race, or the way home, may take.
constexpr float kRaceSeconds = 900, kHomeSeconds = 60;
// Races before the settled figures are taken, and the races of one cycle.
constexpr int kSettledAfter = 50;
// 10 + 5 * 3 = 25 races. 50 is a multiple of it, so the race at index 50 is the first one
// measured, then 75, 100 and so on, each on level 0.
constexpr int kCycle = kSingleLevels + kThemes * kTracks;

// The second field of statm is the resident size in pages; with 4096-byte pages each counts as 4
// KB. If the file cannot be read, the result is 0.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Counts {
  long objects = 0, routines = 0, hooks = 0, textures = 0;
};

Counts Measure() {
  engine::Engine& engine = engine::Engine::Get();
  auto& scenes = engine.scenes();
  Counts c;
  // A set of addresses, so a picture shared by several images, or by both scenes, counts once.
  std::set<const void*> pictures;
  auto visit = [&](const engine::Scene& scene) {
    c.objects += static_cast<long>(scene.objects().size());
    for (const auto& go : scene.objects()) {
      if (const auto* image = go->GetComponent<engine::Image>(); image && image->texture) {
        pictures.insert(image->texture.get());
      }
    }
  };
  if (scenes.hasActiveScene()) visit(scenes.GetActiveScene());
  visit(scenes.persistent());
  c.textures = static_cast<long>(pictures.size());
  c.routines = static_cast<long>(engine.scheduler().runningRoutines());
  // These hooks are static and outlive the scenes, so a handler that stays subscribed after its
  // race adds to the sum.
  c.hooks = static_cast<long>(PathFollower::Mastercollapsedaction.HandlerCount() +
                              CoasterTrigger::SetPlayerAction.HandlerCount() +
                              CoasterTrigger::SetAIAction.HandlerCount() +
                              Camerahandler::EnableChangecameraview.HandlerCount() +
                              Camerahandler::OnFinishReached.HandlerCount() +
                              Camerahandler::OnCoasterChnage.HandlerCount() +
                              Camerahandler::OnGetMasterCoaster.HandlerCount());
  return c;
}

json Pair(long settled, long end) { return json{{"after_50", settled}, {"end", end}}; }

// The options of race `index`: the single-player levels, then the tracks of
// every theme, over and over.
AppOptions RaceOf(const AppOptions& base, int index) {
  AppOptions o = base;
  // Both selectors are reset first, so that a level or track in the base options does not linger
  // beside the one chosen here. Index 37 gives r = 12, past the ten levels: theme "0", track 2.
  o.level = -1;
  o.mpTrack = -1;
  const int r = index % kCycle;
  if (r < kSingleLevels) {
    o.level = r;
  } else {
    o.mpTheme = std::to_string((r - kSingleLevels) / kTracks);
    o.mpTrack = (r - kSingleLevels) % kTracks;
  }
  return o;
}

class BatchRun {
 public:
  explicit BatchRun(Game& game) : game_(game), dt_(game.options().dt) {}

  // A failed trip home and a failed race each add one to `failed`, and the race is tried even when
  // the trip failed. With 50 races or fewer nothing is measured and the figures stay 0; with 51 to
  // 75 the settled and end figures are the same reading.
  int Run(int races) {
    const auto start = std::chrono::steady_clock::now();
    Counts settled;
    long settledKb = 0;
    int failed = 0;
    // Counts are taken on the same scene at the same moment: the first frame
    // of the cycle's first race, once 50 races are behind (the settled
    // figures) and at the last such start (the end figures), so the trains'
    // lengths at the finish play no part.
    Counts end;
    long endKb = 0;
    bool haveSettled = false;
    for (int i = 0; i < races && !game_.quitRequested(); ++i) {
      if (i % kHomeEvery == kHomeEvery - 1 && !GoHome()) ++failed;
      const bool measure = i % kCycle == 0 && i >= kSettledAfter;
      if (!PlayRace(i, measure ? &end : nullptr)) ++failed;
      if (measure) {
        // Memory is read once the race has been played, whereas the counts come from its first
        // frame.
        endKb = ResidentKb();
        if (!haveSettled) {
          settled = end;
          settledKb = endKb;
          haveSettled = true;
        }
      }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << json{{"batch", races},
                      {"failed", failed},
                      {"wall_s", std::round(wall * 10) / 10},
                      {"rss_kb", {{"after_50", settledKb}, {"end", endKb}, {"growth", endKb - settledKb}}},
                      {"objects", Pair(settled.objects, end.objects)},
                      {"routines", Pair(settled.routines, end.routines)},
                      {"hooks", Pair(settled.hooks, end.hooks)},
                      {"textures", Pair(settled.textures, end.textures)}}
                     .dump()
              << std::endl;
    return failed == 0 ? 0 : 1;
  }

 private:
  // `done` is asked before each frame and once more after the last, so a condition met by the
  // final frame still counts. 60 seconds at a dt of 0.02 are 3000 frames. A quit request ends the
  // wait early.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const long frames = static_cast<long>(seconds / dt_);
    for (long f = 0; f < frames && !game_.quitRequested(); ++f) {
      if (done()) return true;
      game_.Frame(dt_);
    }
    return done();
  }

  std::string ActiveScene() {
    auto& scenes = game_.engine().scenes();
    return scenes.hasActiveScene() ? scenes.GetActiveScene().name() : "";
  }

  // The launch scene, as the race's home button opens it, until the menu scene is up.
  bool GoHome() {
    game_.input().Clear();
    game_.engine().scenes().LoadScene(0);
    const bool ok = RunUntil([this] { return ActiveScene() == "S_MainMenu"; }, kHomeSeconds);
    if (!ok) std::cerr << "coaster: batch: the menu did not come back from the launch scene\n";
    return ok;
  }

  bool PlayRace(int index, Counts* countsAtStart) {
    game_.input().Clear();
    const AppOptions o = RaceOf(game_.options(), index);
    const std::string scene = ChooseRace(o);
    if (scene.empty() || !game_.engine().scenes().LoadScene(scene)) {
      std::cerr << "coaster: batch: race " << index + 1 << " has no scene\n";
      return false;
    }
    game_.Frame(dt_);
    // Taken before the bot exists, so none of its steps affect the counts.
    if (countsAtStart) *countsAtStart = Measure();
    Autoplay bot(game_.input(), false);
    const auto start = std::chrono::steady_clock::now();
    const bool over = RunUntil(
        [&] {
          // The bot acts inside the condition, which gives it one step ahead of every frame.
          bot.Step();
          return bot.RaceOver();
        },
        kRaceSeconds);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    json line = json::parse(bot.SummaryJson(wallMs), nullptr, false);
    // Parsing without exceptions yields a discarded value on bad text; setting a key on anything
    // but an object or null would throw.
    if (!line.is_object()) line = json::object();
    line["race"] = index + 1;
    std::cout << line.dump() << "\n";
    if (!over) std::cerr << "coaster: batch: race " << index + 1 << " (" << scene << ") did not end\n";
    return over;
  }

  Game& game_;
  float dt_;
};

}  // namespace

int RunBatch(Game& game, int races) { return BatchRun(game).Run(races); }

}  // namespace app
