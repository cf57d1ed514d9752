// Saved values out of range, as a damaged or hand-edited store holds them:
// the game plays the nearest level and its wallet and counters stop at the
// largest int instead of wrapping negative.
#include <gtest/gtest.h>

#include <string>

#include "FlowSupport.h"

TEST(SavedValuesFlow, OutOfRangeLevelPlaysTheLastAndAFullWalletStaysFull) {
  TempDir data("coaster-flow");
  const RunResult r = RunCoaster("--headless --seed 3 --script - --data-dir '" + data.path.string() + "'",
                                 "set Coins int 2147483600\n"
                                 "set SP_PlayedCount int 2147483647\n"
                                 "set SelectedLevelSP int 1000000\n"
                                 "set UnlockedLevelsSP int 9\n"
                                 "load LoadingScene\n"
                                 "until scene Choco_Level_3 30\n"
                                 "autoplay on\n"
                                 "until state LC 300\n"
                                 "wait 6\n"
                                 "get Coins\n"
                                 "get SP_PlayedCount\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Lines(), (std::vector<std::string>{"Coins=2147483647", "SP_PlayedCount=2147483647"}));
  EXPECT_NE(r.err.find("the saved SelectedLevelSP 1000000 is outside 0-9; using 9"), std::string::npos) << r.err;
}
