// Reading the two feed documents into the ad configuration. No network here:
// the sequences in XMLReader.cpp, the tests and the fuzz target call these.
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>

#include <pugixml.hpp>

#include "ads/Ad_Configs.h"
#include "ads/XMLReader.h"
#include "platform/core/Random.h"
#include "platform/net/ServiceSettings.h"

namespace {

// Reading stops at the first fault; the message says where.
struct Stop {
  std::string what;
};

// at must not lie beyond the end of text, since the size difference is unsigned; PreCheck passes
// the position of a character it has found.
bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[at + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A missing optional element comes back as an empty node, which tests false; a missing required
// one ends the read by exception.
pugi::xml_node Element(const pugi::xml_node& root, const char* name, bool required) {
  pugi::xml_node node = root.child(name);
  if (!node && required) throw Stop{std::string("element ") + name + " is missing"};
  return node;
}

// The attribute's text, or nullptr when it is absent and optional.
const char* Attribute(const pugi::xml_node& node, const char* name, bool required) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) {
    if (required) throw Stop{std::string(node.name()) + "." + name + " is missing"};
    return nullptr;
  }
  // A present but empty attribute gives an empty string, not nullptr. The pointer leads into the
  // parsed document and lasts only as long as that does.
  return a.value();
}

int IntAttribute(const pugi::xml_node& node, const char* name) {
  int value = 0;
  if (!XMLReader::ParseInt(Attribute(node, name, true), value))
    throw Stop{std::string(node.name()) + "." + name + " is not a number"};
  return value;
}

std::vector<int> ListAttribute(const char* text, const pugi::xml_node& node, const char* name,
                               std::size_t maxEntries = 0) {
  std::vector<int> list;
  if (!XMLReader::ParseList(text, list, maxEntries))
    throw Stop{std::string(node.name()) + "." + name + " is not a list of numbers"};
  return list;
}

std::vector<int> RequiredList(const pugi::xml_node& node, const char* name, std::size_t maxEntries = 0) {
  return ListAttribute(Attribute(node, name, true), node, name, maxEntries);
}

void Append(std::vector<int>& to, const std::vector<int>& from) { to.insert(to.end(), from.begin(), from.end()); }

// The gift amounts are drawn apart from the game's seeded random source, so
// that a feed never shifts the draws a race makes.
int DrawGiftStep() {
  // Seeded once, on the first draw; later draws, also those of a second read in the same run,
  // continue the sequence.
  static std::mt19937 random{static_cast<std::mt19937::result_type>(engine::Random::SeedFor("feed-gifts"))};
  return std::uniform_int_distribution<int>(1, 9)(random);
}

// Throws unless each part between the dots is a number: 1.2.3 passes, while 1..3 and 1.2b do not.
// It runs before LiveVersion is written, so a malformed version leaves the old one in place.
void CheckVersion(const char* version) {
  std::string_view v(version);
  while (true) {
    const std::size_t dot = v.find('.');
    int part = 0;
    if (!XMLReader::ParseInt(v.substr(0, dot), part)) throw Stop{"Version.Version is not a dotted version"};
    if (dot == std::string_view::npos) return;
    v.remove_prefix(dot + 1);
  }
}

// Writes values into the configuration as they are read, in a fixed order, and reports a fault by
// throwing Stop; nothing is rolled back. If AdType is missing, the delay, version and pop-up
// levels are already new while the rotation lists and ad switches keep their old values. The
// callbacks in fx may be empty, hence the tests before the calls.
void ReadGameData(const pugi::xml_node& root, Ad_Configs& c, const XMLReader::Effects& fx,
                  XMLReader::CommonResult& result) {
  // Addelay
  pugi::xml_node node = Element(root, "Addelay", true);
  c.AdDelay = IntAttribute(node, "Addelay");
  // With a delay of 30 this becomes -30, so the distance from there to time 0 is already the full
  // delay.
  c.LastAdShownTime = -static_cast<float>(c.AdDelay);
  if (node.attribute("AdStartLvl")) c.AdStartFromlvl = IntAttribute(node, "AdStartLvl");
  if (node.attribute("LaunchAd")) {
    const int launch = IntAttribute(node, "LaunchAd");
    if (fx.setLaunchAppOpen) fx.setLaunchAppOpen(launch == 1);
  }

  // Version
  node = Element(root, "Version", true);
  if (const char* version = Attribute(node, "Version", false)) {
    CheckVersion(version);
    c.LiveVersion = version;
  }

  // PopUpLvls
  node = Element(root, "PopUpLvls", true);
  c.RatingPopInLevels = RequiredList(node, "RateInLvls");
  c.SharingPopInLevels = RequiredList(node, "ShareInLvls");
  if (const char* gifts = Attribute(node, "GiftInLvls", false)) {
    // Appended to the levels already configured, unlike the rating and sharing lists above, which
    // are replaced. GiftCoins becomes required once GiftInLvls is present.
    Append(c.GiftPopInLevels, ListAttribute(gifts, node, "GiftInLvls"));
    const int base = IntAttribute(node, "GiftCoins");
    for (int i = 0; i < 20; ++i) {
      // Each amount is the base plus 100 to 900 in steps of 100: base 500 and draw 3 give 800. The
      // sum is made in 64 bits and clamped, because a base near the int maximum would overflow.
      const std::int64_t amount = static_cast<std::int64_t>(base) + 100 * DrawGiftStep();
      c.GiftBoxCoinsList.push_back(static_cast<int>(
          std::clamp<std::int64_t>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    }
  }

  // WatchToUnlockPop
  if ((node = Element(root, "WatchToUnlockPop", false))) {
    Append(c.WatchToUnlockPopList_LC, RequiredList(node, "LCCount"));
    Append(c.WatchToUnlockPopList_LF, RequiredList(node, "LFCount"));
  }

  // AdType
  node = Element(root, "AdType", true);
  c.RotationAdsList = RequiredList(node, "RotationType");
  c.RotationVideoAdsList = RequiredList(node, "RotationRewardType");
  c.RotationBannerAdsList = RequiredList(node, "RotationBannerType");
  c.AdPriorityList = RequiredList(node, "AdPriority");
  if (fx.setInitialAdIndex) fx.setInitialAdIndex();

  // AdIn
  node = Element(root, "AdIn", true);
  const std::vector<int> pages = RequiredList(node, "pages", c.M_Ad_ButtonAction.size());
  for (std::size_t i = 0; i < pages.size(); ++i) c.M_Ad_ButtonAction[i].IsActive = pages[i] == 1;
  const std::vector<int> banners = RequiredList(node, "BannerAdPages", c.M_Ad_BannerAtPage.size());
  for (std::size_t i = 0; i < banners.size(); ++i) c.M_Ad_BannerAtPage[i].IsActive = banners[i] == 1;
  c.IsRwdAdBreakEnabled = IntAttribute(node, "RwdAdBreak");
  c.IsAdsOn = IntAttribute(node, "AdsOn");
  c.IsMenuAdOn = IntAttribute(node, "MenuAdOn");
  // Tested once both values are in. Only 0 counts as off here, whereas the page entries above need
  // exactly 1 to be on.
  if ((c.IsMenuAdOn == 0 || c.IsAdsOn == 0) && fx.restartOpenMenuAtOnce) fx.restartOpenMenuAtOnce();
  if (node.attribute("NativeAdOn")) c.IsNativeAdOn = IntAttribute(node, "NativeAdOn");

  // Debug
  node = Element(root, "Debug", true);
  c.IsDebugOn = IntAttribute(node, "IsOn");

  // moregames
  if ((node = Element(root, "moregames", false))) {
    // The old addresses go as soon as the element exists, even when IsMgOn is 0 or absent; without
    // the element both lists stay as they were.
    c.MgImgLinkList.clear();
    c.MgLinkToList.clear();
    if (fx.clearMoreGamesImages) fx.clearMoreGamesImages();
    int on = 0;
    if (node.attribute("IsMgOn")) on = IntAttribute(node, "IsMgOn");
    if (on == 1) {
      for (int i = 1; i <= XMLReader::kMaxMoreGames; ++i) {
        const std::string name = "mgImgLink" + std::to_string(i);
        if (const char* link = Attribute(node, name.c_str(), false)) c.MgImgLinkList.emplace_back(link);
      }
      // As many link numbers are tried as images were found: three images mean mgLinkto1 to
      // mgLinkto3, and mgLinkto4 is not read. The link list therefore does not outgrow the image
      // list.
      const std::size_t n = c.MgImgLinkList.size();
      for (std::size_t i = 1; i <= n; ++i) {
        const std::string name = "mgLinkto" + std::to_string(i);
        if (const char* link = Attribute(node, name.c_str(), false)) c.MgLinkToList.emplace_back(link);
      }
      // Set last, so a fault earlier in the feed leaves it false and no more-games picture is
      // fetched.
      result.moreGamesOn = true;
    }
  }
}

}  // namespace

// Takes a whole decimal number and nothing else: +7 gives 7, while an empty text, a lone plus,
// 12a, a leading blank or a value out of int range fails. out is written only on success.
bool XMLReader::ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;  // a leading plus is still a decimal number
  if (first == last) return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(first, last, value, 10);
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

// An empty part fails, so 1__2, a trailing separator and an empty text are refused. maxEntries 0
// means no limit; with 2, the text 1_0_1 gives 1 and 0, but entries past the limit must still be
// numbers. out is replaced only on success.
bool XMLReader::ParseList(std::string_view text, std::vector<int>& out, std::size_t maxEntries) {
  std::vector<int> list;
  while (true) {
    const std::size_t sep = text.find('_');
    int value = 0;
    if (!ParseInt(text.substr(0, sep), value)) return false;
    if (maxEntries == 0 || list.size() < maxEntries) list.push_back(value);
    if (sep == std::string_view::npos) break;
    text.remove_prefix(sep + 1);
  }
  out = std::move(list);
  return true;
}

// Scans the raw text once, without building a tree, moving from one opening bracket to the next. i
// is set past the whole construct each time, so brackets inside comments, CDATA or quoted
// attribute values are neither counted nor taken for tags.
std::string XMLReader::PreCheck(std::string_view text) {
  int depth = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const std::size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) break;
    i = lt + 1;
    if (StartsWith(text, lt, "<!--")) {
      // The search starts behind the opener, so that its own dashes cannot serve as the closing
      // mark.
      const std::size_t end = text.find("-->", lt + 4);
      if (end == std::string_view::npos) return "a comment is left open";
      i = end + 3;
    } else if (StartsWith(text, lt, "<![CDATA[")) {
      const std::size_t end = text.find("]]>", lt + 9);
      if (end == std::string_view::npos) return "a CDATA section is left open";
      i = end + 3;
    } else if (StartsWithNoCase(text, lt, "<!DOCTYPE")) {
      return "the document has a DOCTYPE";
    } else if (StartsWith(text, lt, "<?")) {
      const std::size_t end = text.find("?>", lt + 2);
      if (end == std::string_view::npos) return "a processing instruction is left open";
      i = end + 2;
    } else if (StartsWith(text, lt, "</")) {
      const std::size_t end = text.find('>', lt);
      if (end == std::string_view::npos) return "a tag is left open";
      --depth;
      i = end + 1;
    } else {
      // A start tag: skip quoted attribute values, which may hold '>'.
      std::size_t j = lt + 1;
      char quote = 0;
      for (; j < n; ++j) {
        const char ch = text[j];
        if (quote) {
          if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
          quote = ch;
        } else if (ch == '>') {
          break;
        }
      }
      if (j >= n) return "a tag is left open";
      // A self-closing tag leaves depth alone. The 64th open level passes and the 65th is refused.
      if (text[j - 1] != '/' && ++depth > kMaxDepth) return "the document is nested deeper than 64 levels";
      i = j + 1;
    }
  }
  return "";
}

XMLReader::CommonResult XMLReader::ReadCommonFeed(std::string_view text, Ad_Configs& configs, const Effects& effects) {
  CommonResult result;
  if (std::string refused = PreCheck(text); !refused.empty()) {
    result.error = "refused: " + refused;
    return result;
  }
  pugi::xml_document doc;
  // load_buffer parses a copy, so text is not changed. Escapes in attribute values are decoded: an
  // escaped ampersand in a link arrives as a plain one.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype);
  if (!parsed) {
    result.error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return result;
  }
  try {
    pugi::xml_node root = doc.child("GameData");
    if (!root) throw Stop{"the root element GameData is missing"};
    ReadGameData(root, configs, effects, result);
    result.complete = true;
  } catch (const Stop& stop) {
    result.error = stop.what;
  }
  return result;
}

bool XMLReader::ReadCategoryFeed(std::string_view text, Ad_Configs& c, const std::string& packageId, bool landscape,
                                 std::string& error) {
  if (std::string refused = PreCheck(text); !refused.empty()) {
    error = "refused: " + refused;
    return false;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype);
  if (!parsed) {
    error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return false;
  }
  try {
    pugi::xml_node root = doc.child("games");
    if (!root) throw Stop{"the root element games is missing"};
    pugi::xml_node entry = packageId.empty() ? pugi::xml_node() : root.child(packageId.c_str());
    // The entry named after the package wins; only without one does the orientation decide. An
    // empty packageId skips the first lookup.
    if (!entry) entry = root.child(landscape ? "Landscape" : "Portrait");
    if (!entry) throw Stop{"no entry for " + packageId + " nor " + (landscape ? "Landscape" : "Portrait")};
    c.MenuAdImgLink = Attribute(entry, "mimg", true);
    c.MenuAdLinkTo = Attribute(entry, "linkto", true);
    // Without Eimg the exit values stay as they were; with it, Elinkto is required.
    if (const char* exitImage = Attribute(entry, "Eimg", false)) {
      c.ExitAdImgLink = exitImage;
      c.ExitAdLinkTo = Attribute(entry, "Elinkto", true);
    }
  } catch (const Stop& stop) {
    error = stop.what;
    return false;
  }
  return true;
}

std::string XMLReader::PackageId() {
  return engine::ServiceSettings::Get("package_id", "com.pillowick.coasterrush");
}
