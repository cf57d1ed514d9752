// The profile store: keys, defaults, key families, saved times and the
// balance tables, over an in-memory settings store.
#include "profile/S_PreferenceHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Reachability.h"
#include "platform/storage/Prefs.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"
#include "profile/ZoneGuard.h"

namespace {

using engine::Prefs;
using P = S_PreferenceHandler;

// Gives every test its own empty store in memory, so the number of keys left afterwards can be
// checked exactly and nothing reaches a real profile.
class ProfileStore : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::OpenInMemory();
    Prefs::DeleteAll();
  }
  void TearDown() override { Prefs::Close(); }
};

// One persisted int property: its key as the game stores it, its default,
// and its two accessors.
struct IntProperty {
  const char* key;
  int defaultValue;
  std::function<int()> get;
  std::function<void(int)> set;
  int count = 0;  // an index into a table of this size: reads clamp into it (0: any value reads back)
};

// The getters and setters share a name and differ only in their parameters, so the rows wrap them
// in lambdas instead of naming the functions directly. A property added here is covered by the
// tests for defaults, key ownership and, when it has a count, index clamping.
const std::vector<IntProperty>& IntProperties() {
  static const std::vector<IntProperty> table = {
      {"Coins", 0, [] { return P::Coins(); }, [](int v) { P::Coins(v); }},
      {"Gems", 0, [] { return P::Gems(); }, [](int v) { P::Gems(v); }},
      {"Booster", 1, [] { return P::Booster(); }, [](int v) { P::Booster(v); }},
      {"Shield", 1, [] { return P::Shield(); }, [](int v) { P::Shield(v); }},
      {"SelectedUpgrade", 0, [] { return P::SelectedUprade(); }, [](int v) { P::SelectedUprade(v); }, 10},
      {"SelectedTheme", 0, [] { return P::SelectedTheme(); }, [](int v) { P::SelectedTheme(v); }},
      {"SelectedMode", 0, [] { return P::SelectedMode(); }, [](int v) { P::SelectedMode(v); }},
      {"SelectedLevelSP", 0, [] { return P::SelectedLevelSP(); }, [](int v) { P::SelectedLevelSP(v); }, 10},
      {"UnlockedLevelsSP", 1, [] { return P::UnlockedLevelsSP(); }, [](int v) { P::UnlockedLevelsSP(v); }},
      {"UnlockedThemes", 4, [] { return P::UnlockedThemes(); }, [](int v) { P::UnlockedThemes(v); }},
      {"SelectedLevelMP", 0, [] { return P::SelectedLevelMP(); }, [](int v) { P::SelectedLevelMP(v); }},
      {"HelpState", 0, [] { return P::HelpState(); }, [](int v) { P::HelpState(v); }},
      {"Sounds", 1, [] { return P::SoundStatus(); }, [](int v) { P::SoundStatus(v); }},
      {"Music", 1, [] { return P::MusicStatus(); }, [](int v) { P::MusicStatus(v); }},
      {"SP_PlayedCount", 0, [] { return P::SP_PlayedCount(); }, [](int v) { P::SP_PlayedCount(v); }},
      {"ChestBox_ThemeSelection", 0, [] { return P::ChestBox_ThemeSelection(); },
       [](int v) { P::ChestBox_ThemeSelection(v); }},
      {"Refresh_DailyDeals", 1, [] { return P::ReadyTo_Refresh_DailyDeals(); },
       [](int v) { P::ReadyTo_Refresh_DailyDeals(v); }},
      {"SelectedAvatar", 0, [] { return P::_iSelectedAvatar(); }, [](int v) { P::_iSelectedAvatar(v); }},
      {"OppSelectedAvatar", 0, [] { return P::_iOppSelectedAvatar(); },
       [](int v) { P::_iOppSelectedAvatar(v); }},
  };
  return table;
}

// One key family: prefix, index range, reader and writer.
struct Family {
  const char* prefix;
  int count;
  std::function<int(int)> get;
  std::function<void(int, int)> set;
};

// These accessors have distinct names, so they can be listed directly. The two level prefixes end
// without an underscore, which makes their keys look like Upgrade_Speed_Level3; that spelling is
// what saved profiles use and has to stay.
const std::vector<Family>& Families() {
  static const std::vector<Family> table = {
      {"GiftSlot_Status_", 4, P::get_GiftSlot_Status, P::set_GiftSlot_Status},
      {"GiftSlot_Type_", 4, P::get_GiftSlot_Type, P::set_GiftSlot_Type},
      {"GiftSlot_AnimStatus_", 4, P::get_GiftSlot_AnimStatus, P::set_GiftSlot_AnimStatus},
      {"Upgrade_Status_", 10, P::get_Upgrade_Status, P::set_Upgrade_Status},
      {"Upgrade_Cards_", 10, P::get_Upgrade_Cards, P::Set_Upgrade_Cards},
      {"Upgrade_Speed_Cards_", 10, P::get_Upgrade_Speed_Cards, P::Set_Upgrade_Speed_Cards},
      {"Upgrade_Control_Cards_", 10, P::get_Upgrade_Control_Cards, P::Set_Upgrade_Control_Cards},
      {"Upgrade_Speed_Level", 10, P::get_Upgrade_Speed_Level, P::set_Upgrade_Speed_Level},
      {"Upgrade_Control_Level", 10, P::get_Upgrade_Control_Level, P::set_Upgrade_Control_Level},
  };
  return table;
}

TEST_F(ProfileStore, FreshProfileReadsEveryDefaultAndCreatesNoKey) {
  for (const IntProperty& p : IntProperties()) {
    EXPECT_EQ(p.get(), p.defaultValue) << p.key;
  }
  EXPECT_EQ(P::ChestBox_ThemeSelection_FillBar(), 0.0f);
  EXPECT_EQ(P::_sPlayerName(), "It's Me");
  for (const Family& f : Families()) {
    for (int i = 0; i < f.count; ++i) EXPECT_EQ(f.get(i), 0) << f.prefix << i;
  }
  // Reading a default must not write it. Otherwise the store would fill with keys that the player
  // never set, and a later change of a default would not reach them.
  EXPECT_TRUE(Prefs::Keys().empty());
}

// A saved index outside its table (a damaged or hand-edited store) reads as
// the nearest entry; the stored value itself is left alone.
TEST_F(ProfileStore, SavedIndicesOutsideTheirTablesReadAsTheNearestEntry) {
  // Both tables have ten entries, so 9 is the last valid index. The rows cover one step past each
  // end and the two limits of int. The lowest int is written as a difference because 2147483648
  // does not fit an int literal.
  const struct {
    int stored;
    int read;
  } cases[] = {{-1, 0}, {0, 0}, {9, 9}, {10, 9}, {1000000, 9}, {-2147483647 - 1, 0}, {2147483647, 9}};
  for (const IntProperty& p : IntProperties()) {
    if (!p.count) continue;
    for (const auto& c : cases) {
      // Written straight to the store, so that the out-of-range value gets in whatever the setter
      // may do with it.
      Prefs::SetInt(p.key, c.stored);
      EXPECT_EQ(p.get(), c.read) << p.key << " stored " << c.stored;
      // Reading must not repair the store: the number stays as saved and only the value handed to
      // the caller is limited.
      EXPECT_EQ(Prefs::GetInt(p.key), c.stored) << p.key;
    }
  }
}

// Balances and counters grow up to the largest int and stay there; they
// never wrap negative.
TEST(ProfileBalances, SaturatedAddHoldsAtTheIntLimits) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  // Rows that would cross a limit stop on it: kMax - 10 + 100 would land 90 past the top and kMin
  // + 5 - 10 would land 5 below the bottom. The rows with ordinary sums, such as -5 + 3, show that
  // results inside the range are not altered.
  const struct {
    int balance, amount, sum;
  } cases[] = {{100, 50, 150},          {kMax - 10, 100, kMax}, {kMax, 1, kMax}, {kMax, kMax, kMax},
               {kMin, -1, kMin},        {kMin + 5, -10, kMin},  {kMax, -1, kMax - 1}, {-5, 3, -2}};
  for (const auto& c : cases) {
    EXPECT_EQ(P::SaturatedAdd(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
  }
}

TEST_F(ProfileStore, EachPropertyOwnsItsKey) {
  // Distinct values per key: two accessors sharing a key would show up here.
  int value = 100;
  for (const IntProperty& p : IntProperties()) {
    p.set(value);
    EXPECT_EQ(Prefs::KindOf(p.key), "int") << p.key;
    // The fallback of -1 is not among the values written, so a missing key cannot pass for a
    // match.
    EXPECT_EQ(Prefs::GetInt(p.key, -1), value) << p.key;
    ++value;
  }
  // The second pass starts only after all the writes are done. If two properties shared a key, the
  // later write would have replaced the earlier value and the earlier row would fail here. Both
  // loops must walk the table in the same order for the values to line up.
  value = 100;
  for (const IntProperty& p : IntProperties()) {
    // The values start at 100, beyond both index tables, so properties with a count read back as
    // their last index, 9, while the others return what was written.
    EXPECT_EQ(p.get(), p.count ? p.count - 1 : value) << p.key;
    ++value;
  }

  P::ChestBox_ThemeSelection_FillBar(0.75f);
  EXPECT_EQ(Prefs::KindOf("ChestBox_ThemeSelection_FillBar"), "float");
  EXPECT_EQ(Prefs::GetFloat("ChestBox_ThemeSelection_FillBar", -1.0f), 0.75f);
  P::_sPlayerName("Racer");
  EXPECT_EQ(Prefs::KindOf("PlayerName"), "string");
  EXPECT_EQ(Prefs::GetString("PlayerName", ""), "Racer");
  // The two extra keys are the fill bar and the player name. An equal count means that no keys are
  // shared and no accessor writes a second one.
  EXPECT_EQ(Prefs::Keys().size(), IntProperties().size() + 2);
}

TEST_F(ProfileStore, FamilyKeysArePrefixAndDecimalIndex) {
  // Starts at 1 because 0 is what an unset family entry reads as. The value rises across all
  // families, so an entry that lands on another one's key is noticed.
  int value = 1;
  for (const Family& f : Families()) {
    for (int i = 0; i < f.count; ++i) {
      f.set(i, value);
      const std::string key = f.prefix + std::to_string(i);
      EXPECT_EQ(Prefs::GetInt(key, -1), value) << key;
      EXPECT_EQ(f.get(i), value) << key;
      ++value;
    }
  }
  int families = 0;
  for (const Family& f : Families()) families += f.count;
  // Three slot families of 4 and six coaster families of 10 make 72 separate keys.
  EXPECT_EQ(Prefs::Keys().size(), static_cast<size_t>(families));
}

TEST_F(ProfileStore, KeySpellingsThatDifferFromTheirNeighbours) {
  struct Case {
    std::function<void()> write;
    const char* key;
  };
  // The slot timer keys count from 1 while the other slot keys count from 0, so timer entry 0
  // belongs with GiftSlot_Status_0. Family indices such as 12 and -1 go into the key as they are;
  // only the lookup tables limit an index.
  const Case cases[] = {
      {[] { P::set_Upgrade_Speed_Level(3, 2); }, "Upgrade_Speed_Level3"},
      {[] { P::set_Upgrade_Control_Level(3, 2); }, "Upgrade_Control_Level3"},
      {[] { P::Set_Upgrade_Speed_Cards(3, 2); }, "Upgrade_Speed_Cards_3"},
      {[] { P::set_GiftSlot_Status(0, 2); }, "GiftSlot_Status_0"},
      {[] { P::set_Save_Time(P::S_GiftSlot_SavedTime_List[0], "-8584975396854775808"); },
       "GiftSlot_1_SavedTime"},
      {[] { P::set_Upgrade_Status(12, 1); }, "Upgrade_Status_12"},
      {[] { P::set_GiftSlot_Type(-1, 1); }, "GiftSlot_Type_-1"},
      {[] { P::SelectedUprade(2); }, "SelectedUpgrade"},
      {[] { P::SoundStatus(0); }, "Sounds"},
      {[] { P::ReadyTo_Refresh_DailyDeals(0); }, "Refresh_DailyDeals"},
  };
  for (const Case& c : cases) {
    // Emptied before each case, so the one key left over has to be the one just written.
    Prefs::DeleteAll();
    c.write();
    const std::vector<std::string> keys = Prefs::Keys();
    ASSERT_EQ(keys.size(), 1u) << c.key;
    EXPECT_EQ(keys[0], c.key);
  }
}

TEST_F(ProfileStore, TimestampKeys) {
  EXPECT_STREQ(P::S_DailyReward_SavedTime, "DailyReward_SavedTime");
  EXPECT_STREQ(P::S_DailyDeals_SavedTime, "DailyDeals_SavedTime");
  // One timer key per slot. A slot added without its key would be refused when its time is saved.
  ASSERT_EQ(P::S_GiftSlot_SavedTime_List.size(), P::TotalGiftSlots);
  const char* expected[] = {"GiftSlot_1_SavedTime", "GiftSlot_2_SavedTime", "GiftSlot_3_SavedTime",
                            "GiftSlot_4_SavedTime"};
  for (int slot = 0; slot < P::TotalGiftSlots; ++slot) {
    EXPECT_STREQ(P::S_GiftSlot_SavedTime_List[slot], expected[slot]);
  }
}

TEST_F(ProfileStore, ABadGiftSlotIndexNeverTouchesAnotherSlotsTimer) {
  for (int slot : {-1, 4, 99}) {
    // Unlike the balance tables, this list does not fall back to its nearest entry. Slot 4 would
    // then start or reset the timer of slot 3, so a bad index gives an empty key, and saving under
    // an empty key is refused.
    EXPECT_STREQ(P::S_GiftSlot_SavedTime_List[slot], "") << slot;
    // A caller fault: it asserts in debug builds and is refused in release.
    EXPECT_DEBUG_DEATH(P::set_Save_Time(P::S_GiftSlot_SavedTime_List[slot], ""), "timestamp keys");
    // The refusal depends on the key alone, so it covers a given text as well as the empty one
    // that stands for the current time.
    EXPECT_DEBUG_DEATH(P::set_Save_Time(P::S_GiftSlot_SavedTime_List[slot], "123"), "timestamp keys");
  }
  // In debug builds the calls above die in a child process and cannot touch this store. In release
  // builds they run right here, and then this line shows that the refusal wrote nothing.
  EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(ProfileStore, SaveTimeStoresAGivenTextUnchanged) {
  // An encoding far in the past makes a gift slot's timer already expired.
  const std::string past = DateTime::FromCivil(2001, 1, 1, 0, 0, 0, DateTimeKind::Local).ToBinaryText();
  // Entry 2 of the list is the timer of the third slot, so the key read back below carries a 3.
  P::set_Save_Time(P::S_GiftSlot_SavedTime_List[2], past);
  EXPECT_EQ(Prefs::GetString("GiftSlot_3_SavedTime", ""), past);
  EXPECT_EQ(P::get_SavedTime("GiftSlot_3_SavedTime"), past);
}

// Decodes a stored timestamp and checks it lies between two device-clock
// readings taken around the call.
void ExpectLocalEncodingBetween(const std::string& text, const DateTime& before, const DateTime& after) {
  // A failed ASSERT leaves only this helper. The calling test carries on, so code after the call
  // must not depend on it having succeeded.
  ASSERT_FALSE(text.empty());
  // The minus sign comes from bit 63, which marks local time in the packed form. A UTC or
  // unspecified value would be positive.
  EXPECT_EQ(text.front(), '-') << text;
  const std::optional<DateTime> decoded = DateTime::ParseBinaryText(text);
  ASSERT_TRUE(decoded.has_value()) << text;
  EXPECT_EQ(decoded->Kind(), DateTimeKind::Local);
  // Both bounds are UTC readings, so the decoded local value is converted before its ticks are
  // compared.
  EXPECT_LE(before.Ticks(), decoded->ToUniversalTime().Ticks());
  EXPECT_LE(decoded->ToUniversalTime().Ticks(), after.Ticks());
}

TEST_F(ProfileStore, SaveTimeWithoutATextStoresNowAsLocalTime) {
  // No time keeper lives in this test, so "now" is the device clock.
  ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // In this zone local time is one or two hours ahead of UTC. Saving UTC ticks labelled as local
  // would therefore fall outside the narrow window between these two readings.
  const DateTime before = DateTime::UtcNow();
  P::set_Save_Time(P::S_DailyReward_SavedTime, "");
  const DateTime after = DateTime::UtcNow();
  ExpectLocalEncodingBetween(Prefs::GetString("DailyReward_SavedTime", ""), before, after);
}

TEST_F(ProfileStore, SaveTimeWithoutATextStoresTheTimeKeepersClock) {
  ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // A date far from the present, so a saved time taken from the device clock by mistake cannot
  // match it.
  const DateTime keeperStart = DateTime::FromCivil(2001, 6, 1, 8, 0, 0, DateTimeKind::Local);
  {
    // A keeper that never woke, so it asks no server; its clock is set by hand.
    S_DateHandler keeper;
    keeper._StartTime = keeperStart;
    // The fraction is dropped, not rounded: 65.7 seconds of play advance the clock by 65.
    keeper.PlayTime = 65.7;
    // Published by hand because waking normally does it. The keeper is a local object, so it must
    // stay in this inner block: when the block ends it is destroyed, and the rest of the test
    // relies on it no longer being published.
    S_DateHandler::Instance = &keeper;

    P::set_Save_Time(P::S_GiftSlot_SavedTime_List[3], "");
    const std::optional<DateTime> saved =
        DateTime::ParseBinaryText(Prefs::GetString("GiftSlot_4_SavedTime", ""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Kind(), DateTimeKind::Local);
    EXPECT_EQ(saved->Ticks(), keeperStart.AddSeconds(65).Ticks());  // whole seconds of play time

    // A never-written timestamp still reads the device clock, not the keeper's.
    const DateTime before = DateTime::UtcNow();
    // Saving and reading use different clocks for the current time: a save follows the keeper,
    // while reading an absent key follows the device.
    const std::string absent = P::get_SavedTime(P::S_DailyReward_SavedTime);
    ExpectLocalEncodingBetween(absent, before, DateTime::UtcNow());
  }
  // Once the keeper is gone the device clock stands in.
  const DateTime before = DateTime::UtcNow();
  // The same call as before now falls back to the device clock, which shows that the keeper's time
  // of 2001 is no longer used.
  P::set_Save_Time(P::S_DailyDeals_SavedTime, "");
  ExpectLocalEncodingBetween(Prefs::GetString("DailyDeals_SavedTime", ""), before, DateTime::UtcNow());
}

TEST_F(ProfileStore, ANeverWrittenTimestampReadsAsTheDeviceClockNow) {
  ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
  const DateTime before = DateTime::UtcNow();
  const std::string text = P::get_SavedTime(P::S_DailyDeals_SavedTime);
  const DateTime after = DateTime::UtcNow();
  ExpectLocalEncodingBetween(text, before, after);
  // The substitute is worked out for each read and not stored, so a timer that was never started
  // keeps reading as now and shows no time passed.
  EXPECT_FALSE(Prefs::HasKey("DailyDeals_SavedTime"));
}

TEST_F(ProfileStore, FillBarReachesExactlyOneAfterFourQuarterSteps) {
  for (int race = 0; race < 4; ++race) {
    // A quarter has an exact binary form, so the four steps are added without rounding error and
    // the bar can be compared with 1.0 by plain equality. A step of 0.1 would not allow that.
    P::ChestBox_ThemeSelection_FillBar(P::ChestBox_ThemeSelection_FillBar() + 0.25f);
  }
  EXPECT_EQ(P::ChestBox_ThemeSelection_FillBar(), 1.0f);
  EXPECT_EQ(Prefs::KindOf("ChestBox_ThemeSelection_FillBar"), "float");
}

TEST_F(ProfileStore, AValueOfAnotherKindReadsAsTheDefault) {
  // Text that looks like a number is not parsed, and an int is not widened to a float. Booster and
  // Sounds matter most here, because their default is 1 and a zero fallback would be noticed.
  Prefs::SetString("Coins", "500");
  Prefs::SetFloat("Booster", 3.0f);
  Prefs::SetInt("PlayerName", 7);
  Prefs::SetInt("ChestBox_ThemeSelection_FillBar", 1);
  Prefs::SetString("Upgrade_Speed_Level3", "4");
  Prefs::SetString("Sounds", "0");
  EXPECT_EQ(P::Coins(), 0);
  EXPECT_EQ(P::Booster(), 1);
  EXPECT_EQ(P::_sPlayerName(), "It's Me");
  EXPECT_EQ(P::ChestBox_ThemeSelection_FillBar(), 0.0f);
  EXPECT_EQ(P::get_Upgrade_Speed_Level(3), 0);
  EXPECT_EQ(P::SoundStatus(), 1);

  // A timestamp stored as a number reads like an absent one: now.
  Prefs::SetInt("GiftSlot_2_SavedTime", 12345);
  // The reading window opens only now because the text is made when it is asked for, not when the
  // number was stored.
  const DateTime before = DateTime::UtcNow();
  const std::string text = P::get_SavedTime(P::S_GiftSlot_SavedTime_List[1]);
  ExpectLocalEncodingBetween(text, before, DateTime::UtcNow());
}

TEST_F(ProfileStore, BalancesAreStoredAsWrittenEvenBelowZero) {
  P::Coins(30);
  // The setter stores 30 - 50 as it is, without stopping at zero, so whoever spends coins has to
  // check the balance first.
  P::Coins(P::Coins() - 50);
  EXPECT_EQ(P::Coins(), -20);
  // -1 is what an emptied slot holds as its type, so it has to survive saving and must not turn
  // into type 0.
  P::set_GiftSlot_Type(1, -1);
  EXPECT_EQ(P::get_GiftSlot_Type(1), -1);
}

TEST_F(ProfileStore, OpponentNameIsKeptInMemoryOnly) {
  P::_sOppName = "Speedy";
  EXPECT_EQ(P::_sOppName, "Speedy");
  EXPECT_TRUE(Prefs::Keys().empty());
  // The name is a static member that outlives the test, so it is cleared by hand; emptying the
  // store does not reach it.
  P::_sOppName.clear();
}

TEST_F(ProfileStore, ReachabilityFollowsTheDeviceReport) {
  for (bool reachable : {true, false}) {
    engine::Reachability::SetOverride(reachable);
    EXPECT_EQ(P::isWifi_OR_Data_Availble(), reachable);
  }
  // Dropping the override hands the answer back to the device. It is static and would otherwise
  // carry on into later tests.
  engine::Reachability::SetOverride(std::nullopt);
}

// ---- balance tables -------------------------------------------------------

template <class Table>
std::vector<int> Values(const Table& table) {
  // Copying a table into a vector lets it be compared whole and printed in full when it differs.
  // It works for whatever has begin() and end(), which covers the price tables and the rows of the
  // card grids.
  return std::vector<int>(table.begin(), table.end());
}

TEST(ProfileTables, ConstantsAndOneRowTables) {
  EXPECT_EQ(P::TotalGiftSlots, 4);
  EXPECT_EQ(P::TotalUpgrades, 10);
  EXPECT_EQ(P::TotalUpgrade_SpeedLevels, 5);
  EXPECT_EQ(P::TotalUpgrade_ControlLevels, 5);
  EXPECT_EQ(P::Total_SPLevels, 10);
  EXPECT_EQ(P::BoosterUpgradeReqCoins, 100);
  EXPECT_EQ(P::ShieldUpgradeReqCoins, 100);
  EXPECT_EQ(P::SpeedUpgradeReqCoins, 250);
  EXPECT_EQ(Values(P::UpgradePrices),
            (std::vector<int>{1000, 2500, 5000, 7500, 10000, 12500, 15000, 16000, 18000, 20000}));
  EXPECT_EQ(Values(P::UpgradeUnlock_Cards), (std::vector<int>{3, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
  EXPECT_EQ(Values(P::S_GiftSlot_Time_List), (std::vector<int>{60, 300, 1800, 9000}));
  const std::vector<int> prices = Values(P::UpgradePrices);
  // A second check on the price list: a changed price has to be changed here as well as in the
  // list above.
  EXPECT_EQ(std::accumulate(prices.begin(), prices.end(), 0), 107500);
  // The tables are indexed by coaster or by gift type, so their sizes must follow the constants.
  // Because an index past the end reads the last entry, a table that is too short would not show
  // up as an error in play.
  EXPECT_EQ(P::UpgradePrices.size(), P::TotalUpgrades);
  EXPECT_EQ(P::UpgradeUnlock_Cards.size(), P::TotalUpgrades);
  EXPECT_EQ(P::S_GiftSlot_Time_List.size(), P::TotalGiftSlots);
}

TEST(ProfileTables, CardGridsHoldOneRowPerCoasterAndMatchTheirTotals) {
  struct Grid {
    const char* name;
    const P::CardGrid& grid;
    int total;
    int levels;
  };
  const Grid grids[] = {
      {"speed", P::Upgrade_SpeedLevel_ReqCards, P::TotalSpeedCardsReq, P::TotalUpgrade_SpeedLevels},
      {"control", P::Upgrade_ControlLevel_ReqCards, P::TotalControlCardsReq, P::TotalUpgrade_ControlLevels},
  };
  // Both grids go through the same checks, so they have to hold the same rows and reach the same
  // total.
  for (const Grid& g : grids) {
    EXPECT_EQ(g.total, 50) << g.name;
    ASSERT_EQ(g.grid.size(), P::TotalUpgrades) << g.name;
    for (int coaster = 0; coaster < P::TotalUpgrades; ++coaster) {
      const P::CardRow& row = g.grid[coaster];
      ASSERT_EQ(row.size(), g.levels) << g.name;
      EXPECT_EQ(Values(row), (std::vector<int>{3, 5, 10, 15, 20})) << g.name << " coaster " << coaster;
      int fromLevel0To4 = 0;
      // The sum starts at column 1, since column 0 is not part of the way from level 0 to level 4.
      // 5 + 10 + 15 + 20 gives the 50 cards of the published total, and including the 3 would give
      // 53.
      for (int column = 1; column < row.size(); ++column) fromLevel0To4 += row[column];
      EXPECT_EQ(fromLevel0To4, g.total) << g.name << " coaster " << coaster;
    }
  }
}

TEST(ProfileTables, IndicesOutsideATableReadItsNearestEnd) {
  // Levels and types come from saved settings; a damaged one must not read
  // past the table or turn into a free item.
  EXPECT_EQ(P::UpgradePrices[10], 20000);
  // An index below the table gives the first price and one past its end gives the dearest, never
  // zero.
  EXPECT_EQ(P::UpgradePrices[-1], 1000);
  EXPECT_EQ(P::UpgradeUnlock_Cards[42], 50);
  EXPECT_EQ(P::S_GiftSlot_Time_List[-1], 60);  // an emptied slot holds type -1
  EXPECT_EQ(P::S_GiftSlot_Time_List[4], 9000);
  EXPECT_EQ(P::Upgrade_SpeedLevel_ReqCards[3][5], 20);  // level 4 asks for column 5
  // Row and column are limited separately: row 10 becomes the last coaster and column -1 the first
  // entry, which is 3.
  EXPECT_EQ(P::Upgrade_ControlLevel_ReqCards[10][-1], 3);
}

}  // namespace
