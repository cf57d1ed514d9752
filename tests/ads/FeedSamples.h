/*
 * Builds the common feed as XML text from a list of elements, so that a test states only what
 * differs from a good feed. CommonFeed takes a fresh BaseFeed list, applies the changes in the
 * order given and passes the result to Render. Changes match by name over the whole list, and a
 * name that matches nothing leaves the feed as it was.
 */
#pragma once
// Feed documents for the tests: a complete common feed whose attributes can
// be changed or removed one by one.
//   CommonFeed({{"RateInLvls", "3_7"}})   the attribute gets that value
//   CommonFeed({{"-GiftCoins", ""}})      the attribute (or element) is left out
//   CommonFeed({{"-VersionAttr", ""}})    the Version element without its attribute
#include <string>
#include <utility>
#include <vector>

namespace feed_test {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// Attributes are a vector of pairs, not a map, so they are written in the order listed.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Element order matters to tests that stop the reader at a bad entry: what stands above the entry
// is applied, what stands below is not.
inline std::vector<Element> BaseFeed() {
  return {
      {"Addelay", {{"Addelay", "45"}, {"AdStartLvl", "3"}, {"LaunchAd", "0"}}},
      {"Version", {{"Version", "1.4.2"}}},
      {"PopUpLvls", {{"RateInLvls", "3_7"}, {"ShareInLvls", "4"}, {"GiftInLvls", "6_8"}, {"GiftCoins", "100"}}},
      {"WatchToUnlockPop", {{"LCCount", "2_5"}, {"LFCount", "3"}}},
      {"AdType", {{"RotationType", "0"}, {"RotationRewardType", "0_1"}, {"RotationBannerType", "2"}, {"AdPriority", "1_0_1"}}},
      {"AdIn",
       {{"pages", "0_0_0_0_1_1_0_0_0"},
        {"BannerAdPages", "0_0_0_0_0_0_1_0_0_0"},
        {"RwdAdBreak", "1"},
        {"AdsOn", "1"},
        {"MenuAdOn", "1"},
        {"NativeAdOn", "1"}}},
      {"Debug", {{"IsOn", "0"}}},
      {"moregames",
       {{"IsMgOn", "1"}, {"mgImgLink1", "http://x/a.png"}, {"mgImgLink3", "http://x/c.png"}, {"mgLinkto1", "http://store/a"},
        {"mgLinkto3", "http://store/c"}}},
  };
}

// Values are written unescaped, so a caller must pass text that is already valid inside a quoted
// attribute.
inline std::string Render(const std::vector<Element>& elements) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData>\n";
  for (const Element& e : elements) {
    xml += "  <" + e.name;
    for (const auto& [k, v] : e.attributes) xml += " " + k + "=\"" + v + "\"";
    xml += "/>\n";
  }
  // Every feed ends with an element the reader does not know and has to pass over.
  return xml + "  <Unknown Any=\"thing\"/>\n</GameData>\n";
}

inline std::string CommonFeed(const Overrides& changes = {}) {
  std::vector<Element> elements = BaseFeed();
  for (const auto& [key, value] : changes) {
    // Version names both an element and its attribute, and "-Version" removes the whole element,
    // so keeping the bare element needs a key of its own.
    if (key == "-VersionAttr") {
      for (Element& e : elements)
        if (e.name == "Version") e.attributes.clear();
      continue;
    }
    const bool remove = !key.empty() && key[0] == '-';
    const std::string name = remove ? key.substr(1) : key;
    for (auto it = elements.begin(); it != elements.end();) {
      // Elements are tried before attributes: "-Addelay" drops the element together with its
      // AdStartLvl and LaunchAd.
      if (remove && it->name == name) {
        it = elements.erase(it);
        continue;
      }
      for (auto a = it->attributes.begin(); a != it->attributes.end();) {
        if (a->first == name) {
          if (remove) {
            // erase returns the following attribute, so the loop continues without stepping, which
            // would skip one.
            a = it->attributes.erase(a);
            continue;
          }
          a->second = value;
        }
        ++a;
      }
      ++it;
    }
  }
  return Render(elements);
}

}  // namespace feed_test
