/*
 * Fills, resets and checks the ad configuration. LoadStored parses a JSON file and runs a list of
 * small readers over it; each takes one key, leaves its field alone when the key is absent, and
 * returns an empty string on success or the text of the problem. InitValues writes fixed defaults
 * over the run-time fields, several of which LoadStored also sets, so for those the call made last
 * decides the value. IsUpdateAvailable stands apart: it compares two version strings through
 * SplitVersion and touches no configuration object.
 */
#include "ads/Ad_Configs.h"

#include <charconv>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#ifndef COASTER_VERSION
// Used when the build defines no version. It has to stay whole numbers joined by dots, because
// IsUpdateAvailable returns false for a string that SplitVersion rejects.
#define COASTER_VERSION "0.1.0"
#endif

namespace {

using nlohmann::json;

// Cuts a dotted version into numbers: "0.1.0" gives {0, 1, 0} and "-1" gives {-1}. One bad part
// rejects the whole text, so the caller gets either all parts or nullopt.
std::optional<std::vector<long long>> SplitVersion(const std::string& text) {
  std::vector<long long> parts;
  size_t from = 0;
  // The <= allows one more pass when from equals the size, so an empty text or a trailing dot, as
  // in "1.", meets an empty part and is rejected. For the last part dot is the size, from ends one
  // past it and the loop stops.
  while (from <= text.size()) {
    const size_t dot = std::min(text.find('.', from), text.size());
    long long value = 0;
    const char* first = text.data() + from;
    const char* last = text.data() + dot;
    const auto [stop, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "2b" yields 2 with stop before the
    // b; comparing stop with last rejects it. A value too large for long long comes back as an
    // error.
    if (first == last || error != std::errc() || stop != last) return std::nullopt;
    parts.push_back(value);
    from = dot + 1;
  }
  return parts;
}

// Collects into a local vector and moves it to out only after every entry has passed, so a bad
// entry leaves the field's old list whole. An empty JSON list is accepted and empties the field.
template <class T>
std::string ReadList(const json& j, const char* key, std::vector<T>& out) {
  if (!j.contains(key)) return "";
  if (!j[key].is_array()) return std::string(key) + ": not a list";
  std::vector<T> values;
  for (const auto& v : j[key]) {
    if (!v.is_number_integer()) return std::string(key) + ": every entry must be a whole number";
    values.push_back(v.get<T>());
  }
  out = std::move(values);
  return "";
}

// Whole numbers pass too: a stored 1 becomes 1.0.
std::string ReadFloat(const json& j, const char* key, float& out) {
  if (!j.contains(key)) return "";
  if (!j[key].is_number()) return std::string(key) + ": not a number";
  out = j[key].get<float>();
  return "";
}

// Stricter than ReadFloat: 20 is taken, but 20.0 is a floating-point value to the JSON library and
// is refused.
std::string ReadInt(const json& j, const char* key, int& out) {
  if (!j.contains(key)) return "";
  if (!j[key].is_number_integer()) return std::string(key) + ": not a whole number";
  out = j[key].get<int>();
  return "";
}

// A table of {"label", "IsActive"} entries in enumeration order; the labels
// must be the enumeration's names in that order.
template <class Entry, size_t N>
std::string ReadTable(const json& j, const char* key, const char* const (&names)[N],
                      std::array<Entry, N>& table, bool Entry::*active) {
  // N is deduced from both the name list and the table, so lists of different lengths do not
  // compile.
  if (!j.contains(key)) return "";
  const json& list = j[key];
  if (!list.is_array() || list.size() != N) {
    return std::string(key) + ": needs one entry per value, " + std::to_string(N) + " in all";
  }
  for (size_t i = 0; i < N; ++i) {
    const json& e = list[i];
    // Guards against entries out of order: "Menu_Play" at index 0 of the action table fails, since
    // index 0 must be "Launch_Ad".
    if (!e.is_object() || e.value("label", std::string()) != names[i]) {
      return std::string(key) + "[" + std::to_string(i) + "]: label must be \"" + names[i] + "\"";
    }
    if (e.contains("IsActive") && !e["IsActive"].is_boolean()) {
      return std::string(key) + "[" + std::to_string(i) + "]: IsActive must be true or false";
    }
    // The member pointer lets one function fill both tables. An entry without IsActive becomes
    // false; it does not keep its earlier value.
    table[i].*active = e.value("IsActive", false);
  }
  return "";
}

// A new enumeration value needs its name at the same position here, or in kPageNames for a page.
constexpr const char* kActionNames[] = {"Launch_Ad", "Menu_Play", "LvlSelection_Play", "Upgrade_Play", "Lvl_Win",
                                        "Lvl_Fail",  "Pause_Home", "Pause_Click",     "LC_Next"};
constexpr const char* kPageNames[] = {"Menu",   "LvlSelection", "Upgrade", "InGame", "LCPage",
                                      "LFPage", "Pause",        "Settings", "Store", "Loading"};

}  // namespace

std::string Ad_Configs::AppVersion() { return COASTER_VERSION; }

void Ad_Configs::OnEnable() {
  LocalVersion = AppVersion();
  InitValues();
}

void Ad_Configs::InitValues() {
  LocalVersion = AppVersion();
  // IsUpdateAvailable passes over parts below 1, so no update is reported until a published
  // version replaces this.
  LiveVersion = "-1";
  AdDelay = 20;
  // Minus AdDelay: at time 0 the difference is 0 - (-20) = 20 seconds, one full delay.
  LastAdShownTime = -20.0f;
  IsDebugOn = 1;
  IsAdsOn = 1;
  IsMenuAdOn = 1;
  IsNativeAdOn = 0;
  WatchToUnlockPopList_LC.clear();
  WatchToUnlockPopList_LF.clear();
  RatingPopInLevels = {2, 5};
  SharingPopInLevels = {500};
  GiftPopInLevels.clear();
  MenuAdImgLink.clear();
  MenuAdLinkTo.clear();
  ExitAdImgLink.clear();
  ExitAdLinkTo.clear();
  MenuAdUrl.clear();
  MgImgLinkList.clear();
  MgLinkToList.clear();
  // The position, not CurrentAction, picks the entry, so this works before LoadStored has set the
  // labels. Entries 4 and 5 come out true, the rest false.
  for (size_t i = 0; i < M_Ad_ButtonAction.size(); ++i) {
    const auto action = static_cast<Actiontype>(i);
    M_Ad_ButtonAction[i].IsActive = action == Actiontype::Lvl_Win || action == Actiontype::Lvl_Fail;
  }
  for (size_t i = 0; i < M_Ad_BannerAtPage.size(); ++i) {
    M_Ad_BannerAtPage[i].IsActive = static_cast<PageType>(i) == PageType::Pause;
  }
  RotationAdsList = {1, 2};
  RotationVideoAdsList = {1, 2};
  RotationBannerAdsList = {1, 2};
  IsRwdAdBreakEnabled = 0;
}

std::string Ad_Configs::LoadStored(const std::string& path) {
  // Done before the file is opened, so the labels are set even when it cannot be read.
  for (size_t i = 0; i < M_Ad_ButtonAction.size(); ++i) M_Ad_ButtonAction[i].CurrentAction = static_cast<Actiontype>(i);
  for (size_t i = 0; i < M_Ad_BannerAtPage.size(); ++i) M_Ad_BannerAtPage[i].CurrentPage = static_cast<PageType>(i);
  std::ifstream in(path);
  if (!in) return path + ": cannot be read";
  // With false as the last argument a syntax error throws nothing and yields a discarded value,
  // which is not an object and so ends at the next test.
  const json j = json::parse(in, nullptr, false);
  if (!j.is_object()) return path + ": not a JSON object";
  std::string problem;
  // The unary plus turns each lambda into a plain function pointer; without it each has its own
  // type and the braced list has no common one. Readers run in this order and the first problem
  // ends the load, with the fields read before it already changed.
  for (auto read : {
           +[](const json& j, Ad_Configs& c) { return ReadFloat(j, "SharePopDesign", c.SharePopDesign); },
           +[](const json& j, Ad_Configs& c) { return ReadFloat(j, "WatchToUnlockPopDesign", c.WatchToUnlockPopDesign); },
           +[](const json& j, Ad_Configs& c) { return ReadFloat(j, "GiftBoxPopDesign", c.GiftBoxPopDesign); },
           +[](const json& j, Ad_Configs& c) { return ReadFloat(j, "DailyGiftsPopDesign", c.DailyGiftsPopDesign); },
           +[](const json& j, Ad_Configs& c) { return ReadFloat(j, "OfflineEarningsPopDesign", c.OfflineEarningsPopDesign); },
           +[](const json& j, Ad_Configs& c) { return ReadFloat(j, "CoinsAddedPopDesign", c.CoinsAddedPopDesign); },
           +[](const json& j, Ad_Configs& c) { return ReadInt(j, "AdDelay", c.AdDelay); },
           +[](const json& j, Ad_Configs& c) { return ReadInt(j, "IsDebugOn", c.IsDebugOn); },
           +[](const json& j, Ad_Configs& c) { return ReadInt(j, "IsAdsOn", c.IsAdsOn); },
           +[](const json& j, Ad_Configs& c) { return ReadInt(j, "IsMenuAdOn", c.IsMenuAdOn); },
           +[](const json& j, Ad_Configs& c) { return ReadInt(j, "IsNativeAdOn", c.IsNativeAdOn); },
           +[](const json& j, Ad_Configs& c) { return ReadInt(j, "IsRwdAdBreakEnabled", c.IsRwdAdBreakEnabled); },
           +[](const json& j, Ad_Configs& c) { return ReadInt(j, "AdStartFromlvl", c.AdStartFromlvl); },
           +[](const json& j, Ad_Configs& c) { return ReadList(j, "GiftBoxCoinsList", c.GiftBoxCoinsList); },
           +[](const json& j, Ad_Configs& c) { return ReadList(j, "AdPriorityList", c.AdPriorityList); },
           +[](const json& j, Ad_Configs& c) { return ReadList(j, "RotationAdsList", c.RotationAdsList); },
           +[](const json& j, Ad_Configs& c) { return ReadList(j, "RotationVideoAdsList", c.RotationVideoAdsList); },
           +[](const json& j, Ad_Configs& c) { return ReadList(j, "RotationBannerAdsList", c.RotationBannerAdsList); },
           +[](const json& j, Ad_Configs& c) {
             return ReadTable(j, "M_Ad_ButtonAction", kActionNames, c.M_Ad_ButtonAction, &Ad_ButtonAction::IsActive);
           },
           +[](const json& j, Ad_Configs& c) {
             return ReadTable(j, "M_Ad_BannerAtPage", kPageNames, c.M_Ad_BannerAtPage, &Ad_BannerAtPage::IsActive);
           },
       }) {
    problem = read(j, *this);
    if (!problem.empty()) return path + ": " + problem;
  }
  // These size checks look at the fields, not the file, so an absent key is judged by the value
  // already there.
  if (AdPriorityList.size() < 2) return path + ": AdPriorityList: needs at least the rewarded and interstitial entries";
  for (const auto* list : {&RotationAdsList, &RotationVideoAdsList, &RotationBannerAdsList}) {
    if (list->empty()) return path + ": a rotation list must hold at least one network";
  }
  return "";
}

bool Ad_Configs::IsUpdateAvailable(const std::string& localVersion, const std::string& liveVersion) {
  const auto local = SplitVersion(localVersion);
  const auto live = SplitVersion(liveVersion);
  if (!local || !live) return false;
  // The first unequal part that is not passed over decides: installed "0.1.0" against published
  // "0.2.0" skips the 0, then 2 > 1 gives true. Equal versions run through to false.
  for (size_t i = 0; i < live->size(); ++i) {
    const long long l = (*live)[i];
    if (l < 1 || i >= local->size()) continue;
    if (l > (*local)[i]) return true;
    if (l < (*local)[i]) return false;
  }
  return false;
}
