// The automation script on any text, run by the real game headless: every
// line succeeds or fails with its line number, and nothing crashes or hangs.
// One game serves every input; each input may run at most kFrameBudget
// frames (the game is asked to quit past it) so that a `wait 80000` costs
// no more than any other input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/storage/Prefs.h"

namespace {

constexpr long kFrameBudget = 300;
long gFramesLeft = kFrameBudget;

app::Game& TheGame() {
  static app::Game* game = [] {
    app::AppOptions options;
    options.mode = app::RunMode::Headless;
    options.dataDir = (fuzz::ScratchDir() / "data").string();
    options.seed = 1;
    options.seedGiven = true;
    // No outside world: `print time` and the menu's time keeper must not wait on a server.
    options.settings = {{"network", "off"}, {"time_server", "127.0.0.1:9"}, {"time_timeout", "0.05"}};
    auto* g = new app::Game(options);
    std::string error;
    if (!g->Init(error)) std::abort();
    g->engine().AddPhaseHandler(engine::Phase::EndOfFrame, "fuzz-frame-budget", [g] {
      if (--gFramesLeft <= 0) g->RequestQuit(0);
    });
    return g;
  }();
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::Game& game = TheGame();
  gFramesLeft = kFrameBudget;
  game.ResumeAfterQuit();
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  app::ScriptRunner runner(game, out, err);
  runner.Run(script);
  game.ResumeAfterQuit();
  return 0;
}
