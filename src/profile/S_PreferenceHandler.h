#pragma once
// S_PreferenceHandler: the single home of the player's persisted state and of
// the economy's fixed tables. A static class: every value lives in the
// engine's saved settings (engine::Prefs); nothing is cached, every read goes
// to the settings and every write replaces the stored value at once. A key
// that is absent, or holds a value of another kind, reads as the accessor's
// default; reads never create keys. Balances are not clamped: callers check
// them before spending; they grow with SaturatedAdd, so a full wallet stays
// full instead of wrapping negative. The selected level and coaster read
// clamped into their tables.
//
// Calling convention (the same for every accessor):
//   - A persisted property is a pair of static functions under the property's
//     own name: the getter takes no argument, the setter takes the new value.
//         int c = S_PreferenceHandler::Coins();         // read "Coins"
//         S_PreferenceHandler::Coins(c + 100);          // write "Coins"
//   - A key family (one key per index) keeps its operation names, reader and
//     writer: get_GiftSlot_Status(slot), set_GiftSlot_Status(slot, value);
//     the three card families write with Set_ (capital S).
//   - Constants and tables are static constexpr members under their names.
//     Tables read with [] (the card grids [coaster][level column]) and never
//     read past their end (see BalanceTable.h).
//   - _sOppName is a plain static field (kept in memory only, never saved).
//
// Section index (grep the tag):
//   [constants] [tables] [timestamp keys] [properties] [families]
//   [saved times] [memory] [network]
#include <string>
#include <string_view>

#include "profile/BalanceTable.h"

class S_PreferenceHandler {
 public:
  S_PreferenceHandler() = delete;

  // ---- [constants] --------------------------------------------------------
  static constexpr int TotalGiftSlots = 4;              // gift slots 0-3
  static constexpr int TotalUpgrades = 10;              // coasters 0-9
  static constexpr int TotalUpgrade_SpeedLevels = 5;    // speed levels 0-4
  static constexpr int TotalUpgrade_ControlLevels = 5;  // control levels 0-4
  static constexpr int Total_SPLevels = 10;             // single-player levels 0-9
  // Speed (control) cards from level 0 to level 4: columns 1-4 of a grid row.
  static constexpr int TotalSpeedCardsReq = 50;
  static constexpr int TotalControlCardsReq = 50;
  static constexpr int BoosterUpgradeReqCoins = 100;  // coins per booster bought on the menu
  static constexpr int ShieldUpgradeReqCoins = 100;   // coins per shield bought on the menu
  static constexpr int SpeedUpgradeReqCoins = 250;    // coins per speed level bought on the menu

  // ---- [tables] -----------------------------------------------------------
  using CardRow = BalanceTable<int, TotalUpgrade_SpeedLevels>;
  using CardGrid = BalanceTable<CardRow, TotalUpgrades>;

  // Coin price to unlock coaster i.
  static constexpr BalanceTable<int, TotalUpgrades> UpgradePrices{
      {1000, 2500, 5000, 7500, 10000, 12500, 15000, 16000, 18000, 20000}};
  // Unlock cards coaster i can collect (the reward engine's ceiling).
  static constexpr BalanceTable<int, TotalUpgrades> UpgradeUnlock_Cards{
      {3, 10, 15, 20, 25, 30, 35, 40, 45, 50}};
  // Cards tied to level column 0-4 of coaster i, [coaster][column]. Two
  // separate tables that happen to hold the same numbers.
  static constexpr CardGrid Upgrade_SpeedLevel_ReqCards{{
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}}}};
  static constexpr CardGrid Upgrade_ControlLevel_ReqCards{{
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}},
      CardRow{{3, 5, 10, 15, 20}}}};
  // Unlock time in seconds of a gift of type 0-3 (1 min, 5 min, 30 min, 2 h 30 min).
  static constexpr BalanceTable<int, 4> S_GiftSlot_Time_List{{60, 300, 1800, 9000}};

  // ---- [timestamp keys] ---------------------------------------------------
  static constexpr const char* S_DailyReward_SavedTime = "DailyReward_SavedTime";
  static constexpr const char* S_DailyDeals_SavedTime = "DailyDeals_SavedTime";
  // Unlock-start key of gift slot 0-3 (the digit is the slot index plus one).
  // An index outside 0-3 reads "", which set_Save_Time refuses, so a bad
  // slot index can never overwrite another slot's timer.
  static constexpr BalanceTable<const char*, TotalGiftSlots> S_GiftSlot_SavedTime_List{
      {"GiftSlot_1_SavedTime", "GiftSlot_2_SavedTime", "GiftSlot_3_SavedTime",
       "GiftSlot_4_SavedTime"},
      ""};

  // ---- [properties] -------------------------------------------------------
  static int Coins();  // "Coins", default 0
  static void Coins(int value);
  static int Gems();  // "Gems", default 0
  static void Gems(int value);
  static int Booster();  // "Booster", default 1: boosters owned
  static void Booster(int value);
  static int Shield();  // "Shield", default 1: shields owned
  static void Shield(int value);
  // A stored coaster outside 0-9 reads as the nearest coaster, with one warning in the log.
  static int SelectedUprade();  // "SelectedUpgrade", default 0: coaster 0-9 raced with
  static void SelectedUprade(int value);
  static int SelectedTheme();  // "SelectedTheme", default 0: theme 0-4 for multi-player
  static void SelectedTheme(int value);
  static int SelectedMode();  // "SelectedMode", default 0: 0 single player, 1 multi-player
  static void SelectedMode(int value);
  // A stored level outside 0-9 reads as the nearest level, with one warning in the log.
  static int SelectedLevelSP();  // "SelectedLevelSP", default 0: single-player level 0-9
  static void SelectedLevelSP(int value);
  static int UnlockedLevelsSP();  // "UnlockedLevelsSP", default 1: levels 0 ... this are open
  static void UnlockedLevelsSP(int value);
  static int UnlockedThemes();  // "UnlockedThemes", default 4: themes 0 ... this are open
  static void UnlockedThemes(int value);
  static int SelectedLevelMP();  // "SelectedLevelMP", default 0: track within the theme
  static void SelectedLevelMP(int value);
  static int HelpState();  // "HelpState", default 0: tutorial progress
  static void HelpState(int value);
  static int SoundStatus();  // "Sounds", default 1: 1 effects on, 0 off (also the volume)
  static void SoundStatus(int value);
  static int MusicStatus();  // "Music", default 1: 1 music on, 0 off (also the volume)
  static void MusicStatus(int value);
  static int SP_PlayedCount();  // "SP_PlayedCount", default 0: single-player races finished
  static void SP_PlayedCount(int value);
  static int ChestBox_ThemeSelection();  // "ChestBox_ThemeSelection", default 0: gift type 0-3
  static void ChestBox_ThemeSelection(int value);
  // "ChestBox_ThemeSelection_FillBar", float, default 0: that chest's bar, 0 to 1.
  static float ChestBox_ThemeSelection_FillBar();
  static void ChestBox_ThemeSelection_FillBar(float value);
  // "Refresh_DailyDeals", default 1: 1 = re-roll the deals at the next refresh.
  static int ReadyTo_Refresh_DailyDeals();
  static void ReadyTo_Refresh_DailyDeals(int value);
  static std::string _sPlayerName();  // "PlayerName", default "It's Me"
  static void _sPlayerName(const std::string& value);
  static int _iSelectedAvatar();  // "SelectedAvatar", default 0: player's picture
  static void _iSelectedAvatar(int value);
  static int _iOppSelectedAvatar();  // "OppSelectedAvatar", default 0: opponent's picture
  static void _iOppSelectedAvatar(int value);

  // balance + amount, held at the int limits instead of wrapping: every
  // balance and counter grows through it (Coins(SaturatedAdd(Coins(), won))).
  static constexpr int SaturatedAdd(int balance, int amount) {
    const long long sum = static_cast<long long>(balance) + amount;
    return sum > 2147483647LL ? 2147483647 : sum < -2147483647LL - 1 ? -2147483647 - 1 : static_cast<int>(sum);
  }

  // ---- [families] ---------------------------------------------------------
  // Key = prefix + index in decimal; every default is 0. The index is used as
  // given (a key is made for any index); the ranges are the callers' business.
  // "GiftSlot_Status_<slot>": 0 empty, 1 arrived, 2 unlocking, 3 ready.
  static int get_GiftSlot_Status(int slot);
  static void set_GiftSlot_Status(int slot, int value);
  // "GiftSlot_Type_<slot>": gift type 0-3; -1 once the slot is emptied.
  static int get_GiftSlot_Type(int slot);
  static void set_GiftSlot_Type(int slot, int value);
  // "GiftSlot_AnimStatus_<slot>": 0 arrive from the side, 1 in place, 2 shown.
  static int get_GiftSlot_AnimStatus(int slot);
  static void set_GiftSlot_AnimStatus(int slot, int value);
  // "Upgrade_Status_<coaster>": 0 locked, 1 unlocked.
  static int get_Upgrade_Status(int coaster);
  static void set_Upgrade_Status(int coaster, int value);
  // "Upgrade_Cards_<coaster>": unlock cards collected.
  static int get_Upgrade_Cards(int coaster);
  static void Set_Upgrade_Cards(int coaster, int value);
  // "Upgrade_Speed_Cards_<coaster>": speed cards held.
  static int get_Upgrade_Speed_Cards(int coaster);
  static void Set_Upgrade_Speed_Cards(int coaster, int value);
  // "Upgrade_Control_Cards_<coaster>": control cards held.
  static int get_Upgrade_Control_Cards(int coaster);
  static void Set_Upgrade_Control_Cards(int coaster, int value);
  // "Upgrade_Speed_Level<coaster>" (no underscore before the index): 0-4.
  static int get_Upgrade_Speed_Level(int coaster);
  static void set_Upgrade_Speed_Level(int coaster, int value);
  // "Upgrade_Control_Level<coaster>" (no underscore before the index): 0-4.
  static int get_Upgrade_Control_Level(int coaster);
  static void set_Upgrade_Control_Level(int coaster, int value);

  // ---- [saved times] ------------------------------------------------------
  // Stored as the decimal text of a packed local DateTime (DateTime.h).
  // An empty `value` stores the time keeper's current time (the device's local
  // clock when no time keeper is live); any other text is stored unchanged.
  // An empty key is refused (a bad slot index from S_GiftSlot_SavedTime_List).
  static void set_Save_Time(std::string_view prefString, std::string_view value);
  // The stored text; for an absent key, the encoding of the device's local
  // clock now (so a never-written timestamp reads as the present moment).
  static std::string get_SavedTime(std::string_view prefString);

  // ---- [memory] -----------------------------------------------------------
  // Opponent name drawn by the connecting page, shown on the multi-player
  // result. Empty at start; never saved.
  static inline std::string _sOppName;

  // ---- [network] ----------------------------------------------------------
  // True when the device reports the internet reachable by carrier data or by
  // a local network.
  static bool isWifi_OR_Data_Availble();
};
