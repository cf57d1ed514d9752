// A chest's way from a multi-player win to the player's wallet, through the
// real game: the win puts it in slot 0, the hub starts its timer, the player
// races on, a restart in the middle keeps the count, and once the time has
// passed the chest is collected and pays. The game's clock is a time server
// on loopback whose answer the test moves on between runs (a restart reads it
// anew), so the hours pass without waiting.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "FlowSupport.h"
#include "platform/net/FakeNtpServer.h"

namespace {

constexpr std::uint64_t kNtpUnixOffset = 2'208'988'800ULL;

class GiftSlotFlow : public ::testing::Test {
 protected:
  GiftSlotFlow()
      : base_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count()),
        server_([this](const NtpRequest& request) {
          NtpPacket reply = ntp_test::GoodReply(request);
          ntp_test::PutStamp(reply, 40, (base_ + offset_.load() + kNtpUnixOffset) << 32);
          return std::vector<NtpPacket>{reply};
        }) {}

  // Runs a script as a restart of the game `seconds` after the first run.
  RunResult RunAt(long seconds, const std::string& script) {
    offset_ = seconds;
    return RunCoaster("--headless --seed 7 --data-dir '" + data_.path.string() + "' --set time_server=" +
                          server_.address() + " --set time_timeout=1 --script -",
                      script);
  }
  static std::string Value(const RunResult& r, const std::string& key) {
    for (const std::string& line : r.Lines()) {
      if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "";
  }
  static std::string TimerText(const RunResult& r) {
    for (const std::string& line : r.Lines()) {
      const auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.contains("text") && j["text"].is_string()) return j["text"];
    }
    return "";
  }

  long long base_;
  std::atomic<long> offset_{0};
  FakeNtpServer server_;
  TempDir data_{"coaster-giftslot"};
};

constexpr const char* kToTheHub =
    "set SelectedMode int 0\n"
    "set SelectedLevelSP int 2\n"
    "load S_MainMenu\n"
    "wait 4\n";

TEST_F(GiftSlotFlow, AWonChestCountsDownAcrossRestartsAndPaysWhenCollected) {
  // A multi-player win on Sky track 1.
  const RunResult won = RunAt(0,
                              "set UnlockedLevelsSP int 3\nset SelectedMode int 1\nset SelectedTheme int 0\n"
                              "set SelectedLevelMP int 0\nload Sky_Level_1\nautoplay on\nuntil state over 300\n"
                              "autoplay off\nget GiftSlot_Status_0\nget GiftSlot_Type_0\nquit\n");
  ASSERT_EQ(won.status, 0) << won.err;
  ASSERT_EQ(Value(won, "GiftSlot_Status_0"), "1") << "the bot wins Sky track 1 with seed 7: " << won.out;
  const int type = std::stoi(Value(won, "GiftSlot_Type_0"));
  ASSERT_TRUE(type >= 0 && type <= 3);
  const long unlock = std::array<long, 4>{60, 300, 1800, 9000}[static_cast<size_t>(type)];

  // The hub: tap to unlock, start the timer, then race on.
  const RunResult started = RunAt(10, std::string(kToTheHub) +
                                          "tap @S_GiftSlot[0].TapToUnlockClick\nwait 1\n"
                                          "tap @S_GiftUnlockPage.StartUnlockNowClick\nwait 1.2\n"
                                          "print field S_GiftSlot[0].t_GiftSlotTimer\n"
                                          "tap @S_Mainmenu.StartBtnClick\nautoplay on\nuntil state over 300\nquit\n");
  ASSERT_EQ(started.status, 0) << started.err;
  EXPECT_EQ(Value(started, "GiftSlot_Status_0"), "");
  const std::string firstText = TimerText(started);
  EXPECT_NE(firstText, "Collect Now!");
  EXPECT_EQ(firstText.size(), 8u) << started.out;

  // A restart halfway: the count goes on from the saved start.
  const RunResult halfway = RunAt(10 + unlock / 2, std::string(kToTheHub) +
                                                       "print field S_GiftSlot[0].t_GiftSlotTimer\n"
                                                       "get GiftSlot_Status_0\nquit\n");
  ASSERT_EQ(halfway.status, 0) << halfway.err;
  EXPECT_EQ(Value(halfway, "GiftSlot_Status_0"), "2");
  const std::string text = TimerText(halfway);
  ASSERT_EQ(text.size(), 8u) << halfway.out;
  const long left = std::stol(text.substr(0, 2)) * 3600 + std::stol(text.substr(3, 2)) * 60 + std::stol(text.substr(6, 2));
  EXPECT_NEAR(left, unlock - unlock / 2, 15) << text;

  // Once its time has passed: collected on the hub, paid, the slot empty.
  const RunResult collected = RunAt(10 + unlock + 30, std::string(kToTheHub) +
                                                          "get Coins\nget Gems\n"
                                                          "print field S_GiftSlot[0].t_GiftSlotTimer\n"
                                                          "tap @S_GiftSlot[0].GiftBtnClick\nwait 1.5\n"
                                                          "get Coins\nget Gems\n"
                                                          "tap @S_GiftPage.TapToGetRewardClick\nwait 1.6\n"
                                                          "tap @S_GiftPage.TapToGetRewardClick\nwait 1.6\n"
                                                          "tap @S_GiftPage.TapToGetRewardClick\nwait 2.7\n"
                                                          "print field S_GiftPage.t_RewardsCount\n"
                                                          "tap @S_GiftPage.OkBtnClick\nwait 0.5\n"
                                                          "print ui\nget GiftSlot_Status_0\nquit\n");
  ASSERT_EQ(collected.status, 0) << collected.err << collected.out;
  const auto lines = collected.Lines();
  ASSERT_EQ(lines.size(), 8u) << collected.out;
  // "KEY=VALUE", a missing key reading as 0.
  auto number = [](const std::string& line) {
    const std::string v = line.substr(line.find('=') + 1);
    return v == "<missing>" ? 0 : std::stoi(v);
  };
  EXPECT_NE(lines[2].find("Collect Now!"), std::string::npos) << lines[2];
  EXPECT_GE(number(lines[3]) - number(lines[0]), 100) << "coins";
  EXPECT_GE(number(lines[4]) - number(lines[1]), 2) << "gems";
  EXPECT_NE(lines[5].find("\"X0\""), std::string::npos) << lines[5];
  EXPECT_NE(lines[6].find("\"page\":\"Menu\""), std::string::npos) << lines[6];
  EXPECT_EQ(lines[7], "GiftSlot_Status_0=0");
}

}  // namespace

namespace {

// The career's player deals with the hub's rewards before its race: the
// arrived chest's timer, the ready chest opened and paid, the daily reward.
TEST(CareerRewardsFlow, TheCareerStartsTimersOpensReadyChestsAndClaimsTheDailyReward) {
  TempDir data("coaster-career-rewards");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  const RunResult setup = RunCoaster("--headless" + dir + " --script -",
                                     "set UnlockedLevelsSP int 3\nset SelectedLevelSP int 2\n"
                                     "set GiftSlot_Status_0 int 1\nset GiftSlot_Type_0 int 1\n"
                                     "set GiftSlot_Status_2 int 3\nset GiftSlot_Type_2 int 2\nquit\n");
  ASSERT_EQ(setup.status, 0) << setup.err;
  const RunResult r = RunCoaster("--headless --seed 3 --career 1 --set network=off" + dir);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<nlohmann::json> actions;
  for (const std::string& line : r.Lines()) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("action")) actions.push_back(j);
  }
  ASSERT_EQ(actions.size(), 3u) << r.out;
  EXPECT_EQ(actions[0]["action"], "gift_timer");
  EXPECT_EQ(actions[0]["slot"], 0);
  EXPECT_EQ(actions[0]["seconds"], 300);
  EXPECT_EQ(actions[1]["action"], "gift_opened");
  EXPECT_EQ(actions[1]["slot"], 2);
  EXPECT_GE(actions[1]["coins"].get<int>(), 200);
  EXPECT_EQ(actions[2]["action"], "daily_reward");
  const RunResult after = RunCoaster("--headless" + dir + " --script -",
                                     "get GiftSlot_Status_0\nget GiftSlot_Status_2\nquit\n");
  EXPECT_EQ(after.Lines(), (std::vector<std::string>{"GiftSlot_Status_0=2", "GiftSlot_Status_2=0"}));
}

}  // namespace
