#pragma once
// The runners that draw: a portrait window (SDL + OpenGL), one screenshot
// taken offscreen, and an offscreen run that renders every frame (and can
// report frame times). Game::Init has run before any of them.
namespace app {

class Game;

// Plays in a window until it is closed or the game quits. Exit code 2 with
// one line on standard error when there is no display.
int RunWindowed(Game& game);
// Runs --after seconds of --dt frames, renders one frame offscreen and writes
// it to --screenshot. 0 on success.
int RunScreenshot(Game& game);
// Runs like --headless (script, --frames, --seconds) while rendering every
// frame offscreen; with --report-fps prints one JSON line of frame times.
int RunOffscreen(Game& game);

}  // namespace app
