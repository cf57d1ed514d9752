#pragma once
// The one seedable source of randomness of the game.
#include <cstdint>
#include <string_view>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // The seed given to the last InitState (the built-in one before any).
  static std::uint64_t seed();
  // A seed for a random source of its own (the simulated ad network, pop-up
  // draws, ids) that must not shift the game's draws: derived from the game's
  // seed and the stream's name, so a run with a given seed repeats exactly.
  static std::uint64_t SeedFor(std::string_view stream);
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive], both ends reachable.
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
};

}  // namespace engine
