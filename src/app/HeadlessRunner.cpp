#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "platform/core/Log.h"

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

int RunHeadless(Game& game) {
  const AppOptions& o = game.options();
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  int status = 0;
  if (!o.script.empty()) {
    status = RunScript(game, o.script);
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
