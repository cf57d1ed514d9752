/*
 * Checks that a forced reachability answer replaces the scanned one, and that the first answer
 * returns once the override is cleared and Invalidate() has run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/net/Reachability.h"

using engine::Reachability;

TEST(Reachability, OverrideWinsUntilCleared) {
  const bool scanned = Reachability::IsReachable();
  for (bool forced : {false, true, false}) {
    Reachability::SetOverride(forced);
    EXPECT_EQ(Reachability::IsReachable(), forced);
    EXPECT_EQ(Reachability::Override(), forced);
  }
  Reachability::SetOverride(std::nullopt);
  Reachability::Invalidate();
  EXPECT_EQ(Reachability::IsReachable(), scanned) << "the real scan comes back after the override";
}
