/*
 * Maps typed accessors onto string keys in the engine's settings. Two macros generate the
 * single-key getter and setter pairs, a third the indexed families whose key is a prefix plus a
 * number, and index properties pass through a clamp when read. Saved times are stored as text:
 * writing one without a value takes the time from the live S_DateHandler, which in turn reads the
 * text back through get_SavedTime to measure elapsed time.
 */
#include "profile/S_PreferenceHandler.h"

#include <cassert>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/storage/Prefs.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"

using engine::Prefs;

namespace {

// Every step from level 0 to 4 uses columns 1-4 of a grid row; the totals the
// reward engine relies on must match the rows.
constexpr bool RowsSumTo(const S_PreferenceHandler::CardGrid& grid, int total) {
  // Column 0 is left out of the sum: a row of 3, 5, 10, 15, 20 counts as 5 + 10 + 15 + 20 = 50.
  // One row that differs from the total makes the whole grid fail.
  for (const auto& row : grid) {
    int sum = 0;
    for (int column = 1; column < row.size(); ++column) sum += row[column];
    if (sum != total) return false;
  }
  return true;
}
// Checked while compiling, so changing a grid row without its total, or the total without its
// rows, stops the build.
static_assert(RowsSumTo(S_PreferenceHandler::Upgrade_SpeedLevel_ReqCards,
                        S_PreferenceHandler::TotalSpeedCardsReq));
static_assert(RowsSumTo(S_PreferenceHandler::Upgrade_ControlLevel_ReqCards,
                        S_PreferenceHandler::TotalControlCardsReq));

// The index is neither padded nor checked: "Upgrade_Cards_" with 3 gives "Upgrade_Cards_3".
std::string FamilyKey(const char* prefix, int index) { return prefix + std::to_string(index); }

// With count 10, a stored 12 reads as 9 and a stored -3 as 0. The setting itself is left as it
// was, so the clamp applies again on the next read. count must be at least 1, or the upper clamp
// would give -1.
int ClampedIndex(const char* key, int stored, int count) {
  if (stored >= 0 && stored < count) return stored;
  const int clamped = stored < 0 ? 0 : count - 1;
  static std::map<std::string, int> warned;  // key -> the bad value last warned about
  auto [it, fresh] = warned.try_emplace(key, stored);
  // Only the latest bad value of a key is remembered: reads of 12, 12, 15 log twice, and a return
  // to 12 logs again.
  if (fresh || it->second != stored) {
    it->second = stored;
    engine::Log::Warn("profile: the saved ", key, " ", stored, " is outside 0-", count - 1, "; using ", clamped);
  }
  return clamped;
}

}  // namespace

// ---- [properties] ---------------------------------------------------------

#define COASTER_INT_PROPERTY(Name, Key, Default)                                \
  int S_PreferenceHandler::Name() { return Prefs::GetInt(Key, Default); }      \
  void S_PreferenceHandler::Name(int value) { Prefs::SetInt(Key, value); }

// The quoted key is what ties a property to existing saves, and it can differ from the function
// name, as with SoundStatus and "Sounds". Renaming a key would make saved values read as the
// default. Setters store the value unchecked, for index properties too.
COASTER_INT_PROPERTY(Coins, "Coins", 0)
COASTER_INT_PROPERTY(Gems, "Gems", 0)
COASTER_INT_PROPERTY(Booster, "Booster", 1)
COASTER_INT_PROPERTY(Shield, "Shield", 1)
// An index property whose stored value is clamped into 0 ... count - 1 on
// read; the warning is logged once per distinct bad value, not every frame.
#define COASTER_INDEX_PROPERTY(Name, Key, Default, Count)                                          \
  int S_PreferenceHandler::Name() { return ClampedIndex(Key, Prefs::GetInt(Key, Default), Count); } \
  void S_PreferenceHandler::Name(int value) { Prefs::SetInt(Key, value); }

COASTER_INDEX_PROPERTY(SelectedUprade, "SelectedUpgrade", 0, TotalUpgrades)
COASTER_INT_PROPERTY(SelectedTheme, "SelectedTheme", 0)
COASTER_INT_PROPERTY(SelectedMode, "SelectedMode", 0)
COASTER_INDEX_PROPERTY(SelectedLevelSP, "SelectedLevelSP", 0, Total_SPLevels)
COASTER_INT_PROPERTY(UnlockedLevelsSP, "UnlockedLevelsSP", 1)
COASTER_INT_PROPERTY(UnlockedThemes, "UnlockedThemes", 4)
COASTER_INT_PROPERTY(SelectedLevelMP, "SelectedLevelMP", 0)
COASTER_INT_PROPERTY(HelpState, "HelpState", 0)
COASTER_INT_PROPERTY(SoundStatus, "Sounds", 1)
COASTER_INT_PROPERTY(MusicStatus, "Music", 1)
COASTER_INT_PROPERTY(SP_PlayedCount, "SP_PlayedCount", 0)
COASTER_INT_PROPERTY(ChestBox_ThemeSelection, "ChestBox_ThemeSelection", 0)
COASTER_INT_PROPERTY(ReadyTo_Refresh_DailyDeals, "Refresh_DailyDeals", 1)
COASTER_INT_PROPERTY(_iSelectedAvatar, "SelectedAvatar", 0)
COASTER_INT_PROPERTY(_iOppSelectedAvatar, "OppSelectedAvatar", 0)

#undef COASTER_INT_PROPERTY

float S_PreferenceHandler::ChestBox_ThemeSelection_FillBar() {
  return Prefs::GetFloat("ChestBox_ThemeSelection_FillBar", 0.0f);
}
void S_PreferenceHandler::ChestBox_ThemeSelection_FillBar(float value) {
  Prefs::SetFloat("ChestBox_ThemeSelection_FillBar", value);
}

std::string S_PreferenceHandler::_sPlayerName() { return Prefs::GetString("PlayerName", "It's Me"); }
void S_PreferenceHandler::_sPlayerName(const std::string& value) {
  Prefs::SetString("PlayerName", value);
}

// ---- [families] -----------------------------------------------------------

#define COASTER_INT_FAMILY(Getter, Setter, Prefix)                                              \
  int S_PreferenceHandler::Getter(int index) { return Prefs::GetInt(FamilyKey(Prefix, index), 0); } \
  void S_PreferenceHandler::Setter(int index, int value) {                                     \
    Prefs::SetInt(FamilyKey(Prefix, index), value);                                            \
  }

// Each prefix must stay distinct, since prefix and index together are the whole key and two
// families sharing one would overwrite each other's values.
COASTER_INT_FAMILY(get_GiftSlot_Status, set_GiftSlot_Status, "GiftSlot_Status_")
COASTER_INT_FAMILY(get_GiftSlot_Type, set_GiftSlot_Type, "GiftSlot_Type_")
COASTER_INT_FAMILY(get_GiftSlot_AnimStatus, set_GiftSlot_AnimStatus, "GiftSlot_AnimStatus_")
COASTER_INT_FAMILY(get_Upgrade_Status, set_Upgrade_Status, "Upgrade_Status_")
COASTER_INT_FAMILY(get_Upgrade_Cards, Set_Upgrade_Cards, "Upgrade_Cards_")
COASTER_INT_FAMILY(get_Upgrade_Speed_Cards, Set_Upgrade_Speed_Cards, "Upgrade_Speed_Cards_")
COASTER_INT_FAMILY(get_Upgrade_Control_Cards, Set_Upgrade_Control_Cards, "Upgrade_Control_Cards_")
COASTER_INT_FAMILY(get_Upgrade_Speed_Level, set_Upgrade_Speed_Level, "Upgrade_Speed_Level")
COASTER_INT_FAMILY(get_Upgrade_Control_Level, set_Upgrade_Control_Level, "Upgrade_Control_Level")

#undef COASTER_INT_FAMILY

// ---- [saved times] --------------------------------------------------------

void S_PreferenceHandler::set_Save_Time(std::string_view prefString, std::string_view value) {
  assert(!prefString.empty() && "set_Save_Time: pass one of the timestamp keys");
  // Where NDEBUG removes the assert above, this check still keeps an empty key from being written.
  if (prefString.empty()) {
    engine::Log::Warn("---- set_Save_Time without a key: nothing saved");
    return;
  }
  std::string text(value);
  if (text.empty()) {
    DateTime now;
    // The keeper is preferred because GetTimeSpanDifference measures against its time. Start and
    // end then come from the same clock, even when the device clock is set differently from the
    // time server.
    if (S_DateHandler* keeper = S_DateHandler::Instance.get()) {
      now = keeper->GetCurrentTime();
    } else {
      // The time keeper lives only in scenes hosting the menu; elsewhere the
      // device clock is the best reading there is.
      engine::Log::Warn("---- set_Save_Time(", prefString, "): no time keeper, using the device clock");
      now = DateTime::Now();
    }
    // A keeper or device reading is already local, so the conversion leaves it unchanged; the text
    // then carries the local kind that FromBinary unpacks to the same instant.
    text = now.ToLocalTime().ToBinaryText();
  }
  // Text passed in by the caller is not parsed here. If it is no packed date,
  // GetTimeSpanDifference later warns and counts it as the device clock now.
  Prefs::SetString(std::string(prefString), text);
}

std::string S_PreferenceHandler::get_SavedTime(std::string_view prefString) {
  // The fallback is worked out on every call and never stored, so an absent key shows no growing
  // elapsed time until something saves it. Against a keeper running on network time, the
  // difference is then the gap between the two clocks rather than exactly zero.
  return Prefs::GetString(std::string(prefString), DateTime::Now().ToBinaryText());
}

// ---- [network] ------------------------------------------------------------

bool S_PreferenceHandler::isWifi_OR_Data_Availble() { return engine::Reachability::IsReachable(); }
