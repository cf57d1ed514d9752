// The engagement pop-ups in the real game, driven by a script as a player
// would: the daily gift after a day away, claimed through its button; the
// reminders scheduled in the data folder; the bot closing what opens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"

TEST(PopUpsFlow, ADayAwayBringsTheDailyGiftAndTheRemindersAreListed) {
  TempDir data("coaster-popups-flow");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  // A first session stamps the first launch; the second finds it a day old.
  ASSERT_EQ(RunCoaster("--headless --script -" + dir, "wait 1\nget DailyGiftLastTime\n").status, 0);
  const std::string script =
      "set DailyGiftLastTime string 5248550000000000000\n"  // long ago
      "until active PopUps/DailyGiftPage/Root 20\n"
      "print ui\n"
      "print field DailyGiftPage.RewardValueTxt\n"
      "wait 1.5\n"
      "tap @DailyGiftPage.ClaimBtnClick\n"
      "wait 0.1\n"
      "tap @DailyGiftPage.ClaimBtnClick\n"
      "print ui\n"
      "until inactive PopUps/DailyGiftPage/Root 5\n"
      "get Coins\n"
      "print notifications\n";
  const RunResult r = RunCoaster("--headless --script -" + dir, script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 5u) << r.out;
  EXPECT_EQ(nlohmann::json::parse(lines[0])["shown"], nlohmann::json::array({"DailyGiftPage"}));
  EXPECT_EQ(nlohmann::json::parse(lines[1])["text"], "1000");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["toast"], "1000 coins added successfully");
  EXPECT_EQ(lines[3], "Coins=1000") << "a second press during the close paid nothing";
  const auto reminders = nlohmann::json::parse(lines[4]);
  ASSERT_EQ(reminders.size(), 10u);
  EXPECT_EQ(reminders[0]["title"], "Coaster Rush");
  EXPECT_EQ(reminders[0]["message"].get<std::string>().substr(0, 1), " ");
  EXPECT_TRUE(std::filesystem::exists(data.path / "notifications.json"));
}

TEST(PopUpsFlow, TheBotClaimsTheDailyGiftAndPlaysOn) {
  TempDir data("coaster-popups-flow");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  const std::string script =
      "set UnlockedLevelsSP int 3\n"
      "set SelectedLevelSP int 2\n"
      // Not a first launch: both moments are long ago, and the daily gift comes first.
      "set OfflineEarningsLastTime string 5248550000000000000\n"
      "set DailyGiftLastTime string 5248550000000000000\n"
      "autoplay on\n"
      "until state over 300\n"
      "get Coins\n";
  const RunResult r = RunCoaster("--headless --script -" + dir, script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 1u) << r.out;
  ASSERT_EQ(lines[0].rfind("Coins=", 0), 0u);
  EXPECT_GE(std::stoi(lines[0].substr(6)), 1000) << "the daily gift was claimed before the race";
}
