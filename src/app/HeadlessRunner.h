#pragma once
// Runs the game with no window and no audio at a fixed frame time: a script,
// the autoplay bot, or plain frames until --frames / --seconds.
#include <string>

namespace app {

class Game;
struct AppOptions;

int RunHeadless(Game& game);
// Picks the race of o.level / o.mpTheme + o.mpTrack in the profile, as the
// menu would, and returns its scene name ("" when the catalogue has no such race).
std::string ChooseRace(const AppOptions& o);

}  // namespace app
