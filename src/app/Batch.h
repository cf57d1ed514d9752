#pragma once
// `--batch N`: the soak run. The built-in bot plays N races back to back in
// one process: every single-player level and multi-player track in turn,
// each race loaded as the game loads it, and every fifth one reached by going
// home first (the launch scene, then the menu scene, reloaded). One summary
// line per race (the bot's, with "race" and "kept" counts), then one report:
//
//   {"batch": N, "failed": F, "wall_s", "rss_kb": {"after_50", "end", "growth"},
//    "objects": {...}, "routines": {...}, "hooks": {...}, "textures": {...}}
//
// each count as {"after_50", "end"}, taken on the first frame of the first
// race of the cycle (single-player level 0) after race 50 and at its last
// start: objects in the active and persistent scenes, running routines, handlers of the race's multi
// hooks, distinct pictures held by UI images. Exit status 1 when a race did
// not end.
namespace app {

class Game;

int RunBatch(Game& game, int races);

}  // namespace app
