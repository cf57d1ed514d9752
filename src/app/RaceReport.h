#pragma once
// The race as the automation interface reports it.
#include <string>

namespace app {

// `print race`: {"scene", "mode", "state", "target", "coins", "player": {...}, "ai": {...} or null}.
// Sets error when the active scene is not a race.
std::string DescribeRaceJson(std::string& error);
// "Init", "GamePlay", "LC", "LF", or "" outside a race.
std::string RaceStateName();

}  // namespace app
