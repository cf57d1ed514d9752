// coaster: the game, its headless runner and its offscreen renderer.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayPlayer.h"
#if __has_include("app/WindowRunner.h")
#include "app/WindowRunner.h"
#include "platform/render/OffscreenGl.h"
#define COASTER_HAS_WINDOW 1
#endif

#ifndef COASTER_VERSION
#define COASTER_VERSION "dev"
#endif

// Exit codes: 2 for a command line that cannot be used or a mode this build cannot run, 1 when
// Init fails, otherwise what the chosen runner returns. Help is tested before version and both
// before a replay, so "--help" wins when they are combined.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  app::AppOptions options;
  const app::ParseResult parsed = app::ParseCommandLine(args, options);
  if (!parsed.ok) {
    std::cerr << "coaster: " << parsed.error << "\n" << app::UsageLine() << "\n";
    return 2;
  }
  if (parsed.showHelp) {
    std::cout << app::UsageText();
    return 0;
  }
  if (parsed.showVersion) {
    std::cout << "coaster " << COASTER_VERSION << "\n";
    return 0;
  }

  // A replay builds its own game from the recording.
  if (!options.replay.empty()) return app::RunReplay(options);

  std::string error;
  // Checked before the game is built, so a wrong setting name ends the run without any loading.
  // Replays have already returned above and do not pass through here.
  if (!app::CheckSettingNames(options, app::Game::ServiceSettingNames(), error)) {
    std::cerr << "coaster: " << error << "\n" << app::UsageLine() << "\n";
    return 2;
  }
#ifdef COASTER_HAS_WINDOW
  // The GL driver loads while the game reads its data and builds its first scene.
  if (options.mode != app::RunMode::Headless) engine::OffscreenGl::LoadDriverAhead();
#endif
  // Constructed after the driver load has been started, so that Init and the load can overlap;
  // RunWindowed calls FinishLoadingDriver before it opens its window.
  app::Game game(options);
  if (!game.Init(error)) {
    std::cerr << "coaster: " << error << "\n";
    return 1;
  }
  // Without the window code, default catches each mode but Headless.
  switch (options.mode) {
    case app::RunMode::Headless:
      return app::RunHeadless(game);
#ifdef COASTER_HAS_WINDOW
    case app::RunMode::Window:
      return app::RunWindowed(game);
    case app::RunMode::Screenshot:
      return app::RunScreenshot(game);
    case app::RunMode::Offscreen:
      return app::RunOffscreen(game);
#else
    default:
      std::cerr << "coaster: this build has no renderer; run with --headless\n";
      return 2;
#endif
  }
  return 0;
}
