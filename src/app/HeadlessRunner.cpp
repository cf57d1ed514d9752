#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>

#include "app/AdsPlayer.h"
#include "app/Autoplay.h"
#include "app/Batch.h"
#include "app/Career.h"
#include "app/Game.h"
#include "app/ReplayRecorder.h"
#include "app/ScriptRunner.h"
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"

namespace app {

static std::atomic<bool> gInterrupted{false};

static void OnInterrupt(int) { gInterrupted = true; }

static int RunScript(Game& game, const std::string& path) {
  ScriptRunner runner(game, std::cout, std::cerr);
  if (path == "-") return runner.Run(std::cin);
  std::ifstream in(path);
  if (!in) {
    std::cerr << "coaster: cannot read the script " << path << "\n";
    return 1;
  }
  return runner.Run(in);
}

std::string ChooseRace(const AppOptions& o) {
  using Prefs = S_PreferenceHandler;
  const LevelInfo& info = LevelInfo::Get();
  if (o.mpTrack >= 0) {
    int theme = -1;
    for (size_t t = 0; t < info.m_Themes.size(); ++t) {
      if (info.m_Themes[t].ThemeName == o.mpTheme || std::to_string(t) == o.mpTheme) theme = static_cast<int>(t);
    }
    if (theme < 0 || !info.Find(1, theme, o.mpTrack, 0)) return "";
    Prefs::SelectedMode(1);
    Prefs::SelectedTheme(theme);
    Prefs::SelectedLevelMP(o.mpTrack);
    // The opponent the menu's matchmaking would have found.
    if (!info._sOpponentNames.empty()) {
      Prefs::_sOppName = info._sOpponentNames[static_cast<size_t>(
          engine::Random::Range(0, static_cast<int>(info._sOpponentNames.size())))];
    }
    if (!info.spr_Opp.empty()) {
      Prefs::_iOppSelectedAvatar(engine::Random::Range(0, static_cast<int>(info.spr_Opp.size())));
    }
    return info.m_Themes[static_cast<size_t>(theme)].ThemeName + "_Level_" + std::to_string(o.mpTrack + 1);
  }
  const int level = o.level >= 0 ? o.level : Prefs::SelectedLevelSP();
  const LevelData* data = info.Find(0, 0, 0, level);
  if (!data) return "";
  Prefs::SelectedMode(0);
  Prefs::SelectedLevelSP(level);
  return data->SceneName;
}

// Plays one race with the built-in bot and prints its summary line.
static int RunAutoplay(Game& game) {
  const AppOptions& o = game.options();
  ReplayRecorder* recorder = game.recorder();
  if (recorder && o.scene.empty()) recorder->NoteChooseRace();
  const std::string scene = o.scene.empty() ? ChooseRace(o) : o.scene;
  if (scene.empty() || !game.engine().scenes().LoadScene(scene)) {
    std::cerr << "coaster: no race to play for these options\n";
    return 2;
  }
  if (recorder) recorder->NoteLoad(scene);
  game.Frame(o.dt);
  Autoplay bot = o.autoplay == "skill" ? Autoplay(game.input(), PlayerSkill::At(o.skill), o.seed)
                                        : Autoplay(game.input(), o.autoplay == "idle");
  const auto start = std::chrono::steady_clock::now();
  // A race that has not ended after this much game time counts as undecided.
  const long maxFrames = static_cast<long>((o.seconds > 0 ? o.seconds : 900.0f) / o.dt);
  // With ads asked for (--set ads_network=on) the bot meets them as a player would.
  AdsPlayer ads(game.input());
  for (long f = 0; f < maxFrames && !bot.RaceOver() && !game.quitRequested() && !gInterrupted; ++f) {
    game.Frame(o.dt);
    if (!ads.Step()) bot.Step();
  }
  // The game ended the run itself (a level it cannot play): its reason is out already.
  if (game.quitRequested() && game.exitCode() != 0) return game.exitCode();
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::cout << bot.SummaryJson(wallMs) << std::endl;
  return bot.RaceOver() ? 0 : 1;
}

int RunHeadless(Game& game) {
  const AppOptions& o = game.options();
  // The frame loops below stop cleanly on Ctrl-C (the settings are committed);
  // scripts and careers keep the default, so a stuck one can still be ended.
  const bool loops = o.script.empty() && o.career == 0 && o.batch == 0;
  if (loops) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
  }
  int status = 0;
  if (!o.script.empty()) {
    status = RunScript(game, o.script);
  } else if (o.career > 0) {
    status = RunCareer(game, o.career);
  } else if (o.batch > 0) {
    status = RunBatch(game, o.batch);
  } else if (!o.autoplay.empty()) {
    status = RunAutoplay(game);
  } else {
    long frames = o.frames;
    if (frames < 0 && o.seconds >= 0) frames = static_cast<long>(o.seconds / o.dt + 0.5);
    for (long i = 0; (frames < 0 || i < frames) && !game.quitRequested() && !gInterrupted; ++i) {
      game.Frame(o.dt);
    }
  }
  if (status == 0 && game.quitRequested()) status = game.exitCode();
  game.Shutdown();
  return status;
}

}  // namespace app
