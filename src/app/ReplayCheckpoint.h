#pragma once
// A small summary of the game's state that a recorded run writes every so
// many frames and its replay compares: the scene, the race (state, the two
// trains' cars and head distances, coins), the wallet, the menu page, and
// digests of the whole race report, the UI and every saved setting. Written
// as FIELD=VALUE words, so a mismatch names what differed.
#include <string>

namespace app {

// The fields for the current frame.
std::string TakeCheckpoint();
// "" when the two agree; otherwise each field that differs, as
// "FIELD recorded A, replayed B", joined by "; ".
std::string CompareCheckpoints(const std::string& recorded, const std::string& replayed);
// A short digest of a text (8 hex digits), for the fields above.
std::string ShortDigest(const std::string& text);

}  // namespace app
