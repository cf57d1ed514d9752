/*
 * Checks the ad configs without an engine: the version comparison behind the update prompt, the
 * reset of run-time fields, the shipped asset, and the messages for damaged files. LoadStored
 * returns an empty string on success and otherwise a text that names the file and the problem, so
 * the tests compare that text directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/Ad_Configs.h"
#include "platform/core/DataPath.h"

// The leftmost difference decides: from "1.9" to "2.0" prompts although 0 is less than 9, and from
// "2.0" to "1.9" does not although 9 is more than 0.
TEST(Ad_Configs, UpdateCheckComparesThePartsAsNumbersFromTheLeft) {
  struct Case {
    const char* installed;
    const char* published;
    bool prompt;
  } cases[] = {
      {"1.2", "1.3", true},
      {"1.2", "1.10", true},  // 10 > 2 as numbers, though "1.10" < "1.2" as text
      {"1.2", "1.2", false},
      {"1.9", "2.0", true},
      {"1.5", "1.0.9", false},  // 0 is passed over, the third part is beyond the installed ones
      {"2.0", "1.9", false},
      {"1.2", "-1", false},  // the reset value
      {"1.2", "1.x", false},  // a malformed version never prompts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ad_Configs::IsUpdateAvailable(c.installed, c.published), c.prompt) << c.installed << " vs " << c.published;
  }
}

TEST(Ad_Configs, InitValuesResetsTheRunTimeFieldsAndKeepsTheStoredOnes) {
  Ad_Configs c;
  ASSERT_EQ(c.LoadStored(engine::DataPath("ads/ad_configs.json")), "");
  // Every field below gets a value that differs from its expected reset value or, for the stored
  // lists, one that a reset would visibly lose.
  c.RatingPopInLevels = {9, 9, 9};
  c.SharingPopInLevels = {};
  c.GiftPopInLevels = {4};
  c.GiftBoxCoinsList = {150, 250};
  c.AdPriorityList = {0, 2, 0};
  // One entry is switched on and one off, so the loops below prove that the reset works in both
  // directions.
  c.M_Ad_ButtonAction[0].IsActive = true;
  c.M_Ad_BannerAtPage[6].IsActive = false;
  c.LiveVersion = "3.0";
  c.InitValues();
  EXPECT_EQ(c.RatingPopInLevels, (std::vector<int>{2, 5}));
  EXPECT_EQ(c.SharingPopInLevels, (std::vector<int>{500}));
  EXPECT_TRUE(c.GiftPopInLevels.empty());
  EXPECT_EQ(c.LiveVersion, "-1");
  EXPECT_EQ(c.AdDelay, 20);
  // This is minus the AdDelay of 20, so at time 0 a full delay has already gone by.
  EXPECT_FLOAT_EQ(c.LastAdShownTime, -20.0f);
  // Not touched by the reset.
  EXPECT_EQ(c.GiftBoxCoinsList, (std::vector<int>{150, 250}));
  EXPECT_EQ(c.AdPriorityList, (std::vector<int>{0, 2, 0}));
  EXPECT_FLOAT_EQ(c.DailyGiftsPopDesign, 1.0f);
  for (size_t i = 0; i < c.M_Ad_ButtonAction.size(); ++i) {
    EXPECT_EQ(c.M_Ad_ButtonAction[i].IsActive, i == 4 || i == 5) << "action " << i;  // Lvl_Win, Lvl_Fail
    // Entry i must describe action i, because callers index this table with the enum value.
    EXPECT_EQ(static_cast<size_t>(c.M_Ad_ButtonAction[i].CurrentAction), i);
  }
  for (size_t i = 0; i < c.M_Ad_BannerAtPage.size(); ++i) {
    EXPECT_EQ(c.M_Ad_BannerAtPage[i].IsActive, i == 6) << "page " << i;  // Pause
  }
}

TEST(Ad_Configs, TheShippedAssetLetsEveryPopUpOpen) {
  Ad_Configs c;
  ASSERT_EQ(c.LoadStored(engine::DataPath("ads/ad_configs.json")), "");
  for (float v : {c.SharePopDesign, c.WatchToUnlockPopDesign, c.GiftBoxPopDesign, c.DailyGiftsPopDesign,
                  c.OfflineEarningsPopDesign, c.CoinsAddedPopDesign}) {
    EXPECT_EQ(v, 1.0f);
  }
  EXPECT_EQ(c.AdPriorityList, (std::vector<int>{1, 1, 1}));
}

TEST(Ad_Configs, ADamagedAssetSaysWhereItIsWrong) {
  const auto path = std::filesystem::temp_directory_path() / "coaster-ad-configs-test.json";
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {R"({"GiftBoxCoinsList": [1, "two"]})", "GiftBoxCoinsList: every entry must be a whole number"},
      {R"({"M_Ad_ButtonAction": [{"label": "Launch_Ad"}]})", "M_Ad_ButtonAction: needs one entry per value, 9 in all"},
      {R"({"RotationAdsList": []})", "a rotation list must hold at least one network"},
      {"[1, 2]", "not a JSON object"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadStored reads it; opening it again empties the file of the previous case.
    std::ofstream(path) << c.text;
    Ad_Configs configs;
    const std::string error = configs.LoadStored(path.string());
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " -> " << error;
    // Searching backwards from position 0 can match only at the start, so this requires the
    // message to begin with the path.
    EXPECT_EQ(error.rfind(path.string(), 0), 0u) << error;
  }
  std::filesystem::remove(path);
}
