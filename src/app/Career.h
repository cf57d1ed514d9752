#pragma once
// `--career N`: the built-in bot plays N races in a row through the real
// screens, from the launch scene on, as a new player would: the launch scene
// opens the menu scene, the bot taps the HUD's start button (the tutorial
// starts by itself and the bot does what each hint shows), plays the race
// with app::Autoplay, and taps next on the level-complete screen (retry
// after a fail or a multi-player race), which goes through the loading scene
// to the next race.
//
// One line per race on standard output: the bot's summary (see Autoplay.h)
// with "race" (1-based), "level" (the single-player level raced), "tutorial"
// (the tutorial stage 1 or 2, 0 for a race outside the tutorial) and "saved"
// ({"SelectedLevelSP", "UnlockedLevelsSP", "SP_PlayedCount", "HelpState",
// "Coins"} as the saved settings hold them once the outcome is decided).
// Before each race started from the hub, the player also deals with the
// hub's rewards (CareerRewards.h: gift slot timers, ready chests, the daily
// reward, a full theme chest), one JSON line with "action" for each.
// A screen that does not come up in time ends the run with one line on
// standard error and exit status 1.
namespace app {

class Game;

int RunCareer(Game& game, int races);

}  // namespace app
