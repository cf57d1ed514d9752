#pragma once
// How well the built-in player plays: one number from 0 (the idle player, who
// presses start and never steers) to 1 (the perfect bot), and what it means
// for a player's hands and eyes. Between the two ends the player reacts late,
// misaims its drags, reads less of the track ahead and sometimes lets a
// booster straight or a shield moment go by.
//
// Its mistakes come from its own seeded random source, never the game's, so a
// race with a given --seed and skill plays the same every time and the game's
// own draws (pickups, the AI) are those of any other player.
#include <cstdint>
#include <random>

namespace app {

struct PlayerSkill {
  float level = 1;                // 0 idle ... 1 perfect
  float reactionSeconds = 0;      // from a decision to the finger moving
  float aimNoiseDegrees = 0;      // spread (one standard deviation) of a drag's lean error
  float lookScale = 1;            // share of the perfect bot's look-ahead the player reads
  float noticeChance = 1;         // chance a thing on the track is noticed at all when it comes into view
  float boosterChance = 1;        // chance a good straight is used for a stored booster
  float shieldChance = 1;         // chance a stored shield is fired before a hit it cannot lean past

  // The skill at `level` (clamped to 0-1).
  static PlayerSkill At(float level);
  bool Idle() const { return level <= 0; }
  bool Perfect() const { return level >= 1; }
};

// The player's own dice.
class SkillDice {
 public:
  explicit SkillDice(std::uint64_t seed) : engine_(seed ^ 0x5eed5c111ULL) {}
  // True with probability `chance`.
  bool Roll(float chance);
  // A normally spread error of spread `sd`, cut at three spreads.
  float Error(float sd);

 private:
  std::mt19937_64 engine_;
};

}  // namespace app
