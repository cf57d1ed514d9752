#pragma once
// `--career N`: the built-in bot plays N races in a row through the real
// screens, from the launch scene on, as a player would. A new player goes
// through the tutorial (it starts by itself; the bot does what each hint
// shows). Where the menu hub is up over a race the bot plays as a player of
// the menu:
//  - every third race, when a track is affordable, a multi-player race:
//    modes, multi-player, the theme page (themes in turn among the open
//    ones), the dearest affordable track of it, the matchmaking;
//  - otherwise it first buys the next coaster (the coaster list, when the
//    menu has one) or else a speed level of the selected coaster on the hub,
//    when the coins allow, then taps the hub's Start.
// It plays the race with app::Autoplay and taps the result screen's way on:
// next after a win, retry after a fail, home after a multi-player race.
//
// One line per race on standard output: the bot's summary (see Autoplay.h)
// with "race" (1-based), "level" (the single-player level raced), "tutorial"
// (the tutorial stage 1 or 2, 0 for a race outside the tutorial) and "saved"
// ({"SelectedLevelSP", "UnlockedLevelsSP", "SP_PlayedCount", "HelpState",
// "Coins"} as the saved settings hold them once the outcome is decided).
// One line per purchase: {"purchase": "coaster" or "speed", "coaster",
// "level" (speed), "price", "coins" (after it)}.
// Before each race started from the hub, the player also deals with the
// hub's rewards (CareerRewards.h: gift slot timers, ready chests, the daily
// reward, a full theme chest), one JSON line with "action" for each.
// A screen that does not come up in time ends the run with one line on
// standard error and exit status 1.
namespace app {

class Game;

int RunCareer(Game& game, int races);

}  // namespace app
