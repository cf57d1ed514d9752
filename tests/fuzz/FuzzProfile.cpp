// Saved settings as the profile reads them: any key of the profile holding
// any kind of value (strings where ints belong, ints out of every range,
// damaged timestamps). Every accessor and the timers that read saved times
// must cope.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/Prefs.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_RewardCheckHandler.h"

namespace {

using P = S_PreferenceHandler;

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"Coins", "Gems", "Booster", "Shield", "SelectedUpgrade", "SelectedTheme",
                                  "SelectedMode", "SelectedLevelSP", "UnlockedLevelsSP", "UnlockedThemes",
                                  "SelectedLevelMP", "HelpState", "Sounds", "Music", "SP_PlayedCount",
                                  "ChestBox_ThemeSelection", "ChestBox_ThemeSelection_FillBar", "Refresh_DailyDeals",
                                  "PlayerName", "SelectedAvatar", "OppSelectedAvatar", "DailyReward_SavedTime",
                                  "DailyDeals_SavedTime"};
    for (int i = 1; i <= 4; ++i) k.push_back("GiftSlot_" + std::to_string(i) + "_SavedTime");
    for (const char* prefix : {"GiftSlot_Status_", "GiftSlot_Type_", "GiftSlot_AnimStatus_"}) {
      for (int i = 0; i < 4; ++i) k.push_back(prefix + std::to_string(i));
    }
    for (const char* prefix : {"Upgrade_Status_", "Upgrade_Cards_", "Upgrade_Speed_Cards_", "Upgrade_Control_Cards_",
                               "Upgrade_Speed_Level", "Upgrade_Control_Level"}) {
      for (int i = 0; i < 10; ++i) k.push_back(prefix + std::to_string(i));
    }
    return k;
  }();
  return keys;
}

// Reads the input as writes: [key byte][kind byte][value bytes...]; a string
// runs to the next 0 byte.
void Store(const uint8_t* data, size_t size) {
  size_t i = 0;
  auto take = [&](size_t n, uint64_t& out) {
    out = 0;
    for (size_t b = 0; b < n && i < size; ++b) out |= static_cast<uint64_t>(data[i++]) << (8 * b);
  };
  while (i + 2 <= size) {
    const std::string& key = Keys()[data[i++] % Keys().size()];
    const uint8_t kind = data[i++] % 3;
    uint64_t v = 0;
    if (kind == 0) {
      take(4, v);
      engine::Prefs::SetInt(key, static_cast<int32_t>(static_cast<uint32_t>(v)));
    } else if (kind == 1) {
      take(4, v);
      float f;
      const uint32_t bits = static_cast<uint32_t>(v);
      std::memcpy(&f, &bits, sizeof f);
      engine::Prefs::SetFloat(key, f);
    } else {
      std::string text;
      while (i < size && data[i] != 0) text.push_back(static_cast<char>(data[i++]));
      ++i;
      engine::Prefs::SetString(key, text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Prefs::OpenInMemory();
  Store(data, size);
  // Summed as long long: the values themselves may be anything an int holds.
  long long sink = 0;
  for (int v : {P::Coins(), P::Gems(), P::Booster(), P::Shield(), P::SelectedUprade(), P::SelectedTheme(),
                P::SelectedMode(), P::SelectedLevelSP(), P::UnlockedLevelsSP(), P::UnlockedThemes(),
                P::SelectedLevelMP(), P::HelpState(), P::SoundStatus(), P::MusicStatus(), P::SP_PlayedCount(),
                P::ChestBox_ThemeSelection(), P::ReadyTo_Refresh_DailyDeals(), P::_iSelectedAvatar(),
                P::_iOppSelectedAvatar()}) {
    sink += v;
  }
  sink += static_cast<long long>(P::_sPlayerName().size());
  (void)sink;
  (void)P::ChestBox_ThemeSelection_FillBar();
  for (int i = 0; i < P::TotalGiftSlots; ++i) {
    (void)P::get_GiftSlot_Status(i);
    (void)P::get_GiftSlot_Type(i);
    (void)P::get_GiftSlot_AnimStatus(i);
  }
  // The readers of the card and level counts, through the reward engine.
  S_RewardCheckHandler rewards;
  for (int c = 0; c < P::TotalUpgrades; ++c) {
    (void)rewards.Get_UpgradeCards_Reward(c);
    (void)rewards.Get_UpgradeSpeedCards_Reward(c);
    (void)rewards.Get_UpgradeControlCards_Reward(c);
  }
  // Saved times, as the timers turn them into elapsed time.
  S_DateHandler clock;
  clock._StartTime = DateTime::Now();
  for (const char* key : {P::S_DailyReward_SavedTime, P::S_DailyDeals_SavedTime, "GiftSlot_1_SavedTime",
                          "GiftSlot_2_SavedTime", "GiftSlot_3_SavedTime", "GiftSlot_4_SavedTime"}) {
    (void)DateTime::ParseBinaryText(P::get_SavedTime(key));
    (void)clock.GetTimeSpanDifference(key);
  }
  engine::Prefs::Close();
  return 0;
}
