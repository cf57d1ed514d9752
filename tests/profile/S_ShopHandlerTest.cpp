// The shop asset: the shipped file loads with its records named, its draws
// cover their ranges, and a damaged file names the field at fault.
#include "profile/S_ShopHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

#include "platform/core/DataPath.h"
#include "platform/core/Random.h"

namespace {

namespace fs = std::filesystem;

// Reads the file again on every call, so a caller can damage its copy without affecting the next
// one. If the file can't be opened, parse throws and the test fails there.
nlohmann::json ShippedShop() {
  std::ifstream in(engine::DataRoot() + "/catalogue/shop.json");
  return nlohmann::json::parse(in);
}

TEST(ShopHandler, ShippedFileLoadsWithNamedRecords) {
  S_ShopHandler shop;
  std::string error;
  // ASSERT ends the test here on a failed load, since the records below would hold nothing worth
  // comparing. The first number in a name is the coaster's index; nested records add their column,
  // as in 7_2.
  ASSERT_TRUE(S_ShopHandler::Load(engine::DataRoot(), shop, error)) << error;
  EXPECT_EQ(shop.Reward_UpgradeCards_RatioHandler[3].Name, "UpgradeCards_RewardLogicDetails_3");
  EXPECT_EQ(shop.Reward_SpeedCards_RatioHandler[7].Name, "Upgrade_SpeedCard_Details_7");
  EXPECT_EQ(shop.Reward_SpeedCards_RatioHandler[7]._ratioHandler[2].Name,
            "Upgrade_SpeedCards_RewardLogicDetails_7_2");
  EXPECT_EQ(shop.Reward_ControlCards_RatioHandler[0].Name, "Upgrade_ControlCard_Details_0");
  EXPECT_EQ(shop.Reward_ControlCards_RatioHandler[9]._ratioHandler[4].Name,
            "Upgrade_ControlCards_RewardLogicDetails_9_4");
  // Step counts of the flat ranges: (max - min) / step.
  EXPECT_EQ(shop.i_Reward_Coins_RandRangeValue,
            (shop.i_MaxReward_Coins - shop.i_MinReward_Coins) / shop.i_Reward_Coins_MultipleFactor);
}

TEST(ShopHandler, DrawsCoverTheirRangeInSteps) {
  // A fixed seed gives the same draws on every run, so the sets compared below can't vary by
  // chance.
  engine::Random::InitState(5);
  S_ShopHandler shop;
  shop.i_MinReward_Coins = 100;
  shop.i_MaxReward_Coins = 500;
  shop.i_Reward_Coins_MultipleFactor = 100;
  shop.i_MinReward_Gems = 7;
  shop.i_MaxReward_Gems = 30;
  shop.i_Reward_Gems_MultipleFactor = 0;  // a step of 0 yields the minimum
  shop.i_MinDailyReward = 50;
  shop.i_MaxDailyReward = 120;
  shop.i_DailyReward_MultipleFactor = 25;  // 50, 75, 100 (125 is past the max)
  // Has to follow the assignments and precede the draws: it works out the step counts from the
  // range fields. For coins that is (500 - 100) / 100 = 4, and both ends can be drawn, which makes
  // five amounts.
  shop.SetUp();
  EXPECT_EQ(shop.i_Reward_Coins_RandRangeValue, 4);
  EXPECT_EQ(shop.i_Reward_Gems_RandRangeVale, 0);
  std::set<int> coins, gems, daily;
  for (int i = 0; i < 500; ++i) {
    coins.insert(shop.GetRandReward_Coins());
    gems.insert(shop.GetRandReward_Gems());
    daily.insert(shop.GetDailyReward());
  }
  EXPECT_EQ(coins, (std::set<int>{100, 200, 300, 400, 500}));
  EXPECT_EQ(gems, std::set<int>{7});
  // The division rounds down: (120 - 50) / 25 gives 2 steps, so the highest draw is 50 + 2 x 25 =
  // 100 and the maximum of 120 never comes up.
  EXPECT_EQ(daily, (std::set<int>{50, 75, 100}));
}

// Each damaged file is refused with the place of the fault.
TEST(ShopHandler, DamagedFileNamesTheField) {
  // Each case pairs one edit of the parsed JSON with the start of the message it must cause.
  struct Case {
    const char* expected;
    std::function<void(nlohmann::json&)> damage;
  };
  const Case cases[] = {
      {"shop.json: i_MaxReward_Coins: must not be below i_MinReward_Coins",
       [](auto& j) { j["i_MaxReward_Coins"] = 1; }},
      {"shop.json: Reward_UpgradeCards_RatioHandler: needs exactly 10 entries",
       [](auto& j) { j["Reward_UpgradeCards_RatioHandler"].erase(0); }},
      {"shop.json: Reward_SpeedCards_RatioHandler[4]._ratioHandler[1].i_Reward_MultipleFactor: must be between",
       [](auto& j) { j["Reward_SpeedCards_RatioHandler"][4]["_ratioHandler"][1]["i_Reward_MultipleFactor"] = -1; }},
      {"shop.json: Reward_ControlCards_RatioHandler[2]._ratioHandler: needs exactly 5 entries",
       [](auto& j) { j["Reward_ControlCards_RatioHandler"][2]["_ratioHandler"].erase(4); }},
      {"shop.json: DailyDeals.Shiled: is missing", [](auto& j) { j["DailyDeals"].erase("Shiled"); }},
      {"shop.json: DailyDeals.Booster.i_MinReward: a deal offers at least 1",
       [](auto& j) { j["DailyDeals"]["Booster"]["i_MinReward"] = 0; }},
      {"shop.json: i_MinReward_Gems: expected an integer", [](auto& j) { j["i_MinReward_Gems"] = "many"; }},
  };
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("shop_test_" + std::to_string(::getpid()));
  fs::create_directories(dir / "catalogue");
  for (const Case& c : cases) {
    nlohmann::json j = ShippedShop();
    c.damage(j);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir / "catalogue" / "shop.json") << j.dump();
    S_ShopHandler shop;
    std::string error;
    EXPECT_FALSE(S_ShopHandler::Load(dir.string(), shop, error));
    // rfind with position 0 matches only at the start, so the message may go on after the expected
    // text, for instance with the limits that follow "must be between".
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
