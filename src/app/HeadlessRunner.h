#pragma once
// Runs the game with no window and no audio at a fixed frame time: a script,
// the autoplay bot, or plain frames until --frames / --seconds.
namespace app {

class Game;

int RunHeadless(Game& game);

}  // namespace app
