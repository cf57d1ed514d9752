/*
 * Checks how one skill level becomes a player's limits and how that player's mistakes are drawn.
 * PlayerSkill::At maps a level to a reaction time, an aim error and several chances, and SkillDice
 * draws from a seed whether a chance comes true and how far an aim is off. The tests pin the two
 * ends, the direction of change between them, and that a seed repeats its draws.
 */
#include "app/AutoplaySkill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::PlayerSkill;
using app::SkillDice;

TEST(PlayerSkill, TheEndsAreTheIdlePlayerAndThePerfectBot) {
  const PlayerSkill perfect = PlayerSkill::At(1);
  EXPECT_TRUE(perfect.Perfect());
  EXPECT_FALSE(perfect.Idle());
  EXPECT_EQ(perfect.reactionSeconds, 0);
  EXPECT_EQ(perfect.aimNoiseDegrees, 0);
  EXPECT_EQ(perfect.lookScale, 1);
  EXPECT_EQ(perfect.noticeChance, 1);
  EXPECT_EQ(perfect.boosterChance, 1);
  EXPECT_EQ(perfect.shieldChance, 1);
  EXPECT_TRUE(PlayerSkill::At(0).Idle());
  // Out of range is read as the nearest end.
  EXPECT_TRUE(PlayerSkill::At(7).Perfect());
  EXPECT_TRUE(PlayerSkill::At(-2).Idle());
}

// Each level is compared with the one before it. Equal values pass that check, so the two strict
// ones at 0.5 make sure that a middling player still reacts late and still looks ahead.
TEST(PlayerSkill, AHigherSkillIsNeverWorseAtAnything) {
  PlayerSkill last = PlayerSkill::At(0.01f);
  for (float level = 0.1f; level <= 1.0f; level += 0.1f) {
    const PlayerSkill s = PlayerSkill::At(level);
    EXPECT_LE(s.reactionSeconds, last.reactionSeconds) << level;
    EXPECT_LE(s.aimNoiseDegrees, last.aimNoiseDegrees) << level;
    EXPECT_GE(s.lookScale, last.lookScale) << level;
    EXPECT_GE(s.noticeChance, last.noticeChance) << level;
    EXPECT_GE(s.boosterChance, last.boosterChance) << level;
    EXPECT_GE(s.shieldChance, last.shieldChance) << level;
    last = s;
  }
  EXPECT_GT(PlayerSkill::At(0.5f).reactionSeconds, 0);
  EXPECT_GT(PlayerSkill::At(0.5f).lookScale, 0);
}

TEST(SkillDice, TheSameSeedDrawsTheSameMistakes) {
  SkillDice a(7), b(7), c(8);
  std::vector<float> fromA, fromB, fromC;
  for (int i = 0; i < 50; ++i) {
    // Adding 100 for a won roll lets one number show both draws.
    fromA.push_back(a.Error(10) + (a.Roll(0.5f) ? 100 : 0));
    fromB.push_back(b.Error(10) + (b.Roll(0.5f) ? 100 : 0));
    fromC.push_back(c.Error(10) + (c.Roll(0.5f) ? 100 : 0));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
}

TEST(SkillDice, CertainOutcomesAndBoundedErrors) {
  SkillDice d(1);
  int heads = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_TRUE(d.Roll(1));
    EXPECT_FALSE(d.Roll(0));
    EXPECT_EQ(d.Error(0), 0);
    const float e = d.Error(4);
    // The bound is three times the argument: 3 * 4 = 12.
    EXPECT_LE(e, 12);
    EXPECT_GE(e, -12);
    heads += d.Roll(0.25f) ? 1 : 0;
  }
  // A chance of 0.25 over 1000 rolls gives about 250. The margin of 70 is some five standard
  // deviations, and the fixed seed keeps the count the same from run to run.
  EXPECT_GT(heads, 180);
  EXPECT_LT(heads, 320);
}

}  // namespace
