#include "app/AutoplaySkill.h"

#include <algorithm>

namespace app {

namespace {
// At skill 0+ (just above idle): a slow, rough player who reads little ahead.
constexpr float kSlowestReaction = 0.45f;  // seconds
constexpr float kWidestAim = 24;           // degrees
constexpr float kShortestLook = 0.35f;     // share of the perfect look-ahead
constexpr float kLeastNotice = 0.4f;       // chance a thing ahead is noticed
}  // namespace

PlayerSkill PlayerSkill::At(float level) {
  PlayerSkill s;
  s.level = std::clamp(level, 0.0f, 1.0f);
  const float miss = 1 - s.level;
  s.reactionSeconds = kSlowestReaction * miss;
  s.aimNoiseDegrees = kWidestAim * miss;
  s.lookScale = kShortestLook + (1 - kShortestLook) * s.level;
  s.noticeChance = kLeastNotice + (1 - kLeastNotice) * s.level;
  s.boosterChance = s.level;
  s.shieldChance = s.level;
  return s;
}

bool SkillDice::Roll(float chance) {
  if (chance >= 1) return true;
  if (chance <= 0) return false;
  return std::uniform_real_distribution<float>(0, 1)(engine_) < chance;
}

float SkillDice::Error(float sd) {
  if (sd <= 0) return 0;
  return std::clamp(std::normal_distribution<float>(0, sd)(engine_), -3 * sd, 3 * sd);
}

}  // namespace app
