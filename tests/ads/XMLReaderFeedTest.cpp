// Reading the common and the category feed into the ad configuration: the
// values each attribute sets, the reading order, and where a bad feed stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedSamples.h"
#include "ads/Ad_Configs.h"
#include "ads/XMLReader.h"

namespace {

using feed_test::CommonFeed;

// Tallies of the calls that a read makes through its Effects. `launch` keeps the last value
// passed, with -1 for "not called", so a call with false (0) can be told from no call.
struct Counts {
  int initialAdIndex = 0;
  int restarts = 0;
  int clears = 0;
  int launch = -1;
};

// The lambdas capture `c` by reference, so the Counts must outlive the Effects. The fixture passes
// its own member, which lives as long as the test.
XMLReader::Effects Track(Counts& c) {
  XMLReader::Effects fx;
  fx.setInitialAdIndex = [&c] { ++c.initialAdIndex; };
  fx.restartOpenMenuAtOnce = [&c] { ++c.restarts; };
  fx.clearMoreGamesImages = [&c] { ++c.clears; };
  fx.setLaunchAppOpen = [&c](bool on) { c.launch = on ? 1 : 0; };
  return fx;
}

// Each test starts from the values of InitValues. Reads within one test work on the same configs
// and counts, so a loop over cases has to reset what it compares.
class XMLReaderFeed : public ::testing::Test {
 protected:
  void SetUp() override { configs.InitValues(); }
  XMLReader::CommonResult Read(const std::string& text) { return XMLReader::ReadCommonFeed(text, configs, Track(counts)); }
  Ad_Configs configs;
  Counts counts;
};

TEST_F(XMLReaderFeed, AWholeFeedSetsEveryField) {
  // These two lists are seeded because the feed appends to them. A read that replaced them would
  // lose the 1 and the 9 expected below.
  configs.GiftPopInLevels = {1};
  configs.WatchToUnlockPopList_LC = {9};
  const auto r = Read(CommonFeed());
  ASSERT_TRUE(r.complete) << r.error;
  EXPECT_EQ(configs.AdDelay, 45);
  // The last-shown time is set from the delay, as its negative: a delay of 45 gives -45.
  EXPECT_FLOAT_EQ(configs.LastAdShownTime, -45.0f);
  EXPECT_EQ(configs.AdStartFromlvl, 3);
  // 0 means that the callback ran with false; without a call it would still be -1.
  EXPECT_EQ(counts.launch, 0);
  EXPECT_EQ(configs.LiveVersion, "1.4.2");
  EXPECT_EQ(configs.RatingPopInLevels, (std::vector<int>{3, 7}));
  EXPECT_EQ(configs.SharingPopInLevels, (std::vector<int>{4}));
  EXPECT_EQ(configs.GiftPopInLevels, (std::vector<int>{1, 6, 8})) << "appended to what was there";
  EXPECT_EQ(configs.WatchToUnlockPopList_LC, (std::vector<int>{9, 2, 5}));
  EXPECT_EQ(configs.WatchToUnlockPopList_LF, (std::vector<int>{3}));
  EXPECT_EQ(configs.RotationAdsList, (std::vector<int>{0}));
  EXPECT_EQ(configs.RotationVideoAdsList, (std::vector<int>{0, 1}));
  EXPECT_EQ(configs.RotationBannerAdsList, (std::vector<int>{2}));
  EXPECT_EQ(configs.AdPriorityList, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(counts.initialAdIndex, 1) << "once, right after AdType";
  EXPECT_EQ(configs.IsRwdAdBreakEnabled, 1);
  EXPECT_EQ(configs.IsAdsOn, 1);
  EXPECT_EQ(configs.IsMenuAdOn, 1);
  EXPECT_EQ(counts.restarts, 0) << "menu ads on: the 3 s wait stays";
  EXPECT_EQ(configs.IsNativeAdOn, 1);
  EXPECT_EQ(configs.IsDebugOn, 0);
  EXPECT_TRUE(r.moreGamesOn);
  EXPECT_EQ(counts.clears, 1);
  EXPECT_EQ(configs.MgImgLinkList, (std::vector<std::string>{"http://x/a.png", "http://x/c.png"}))
      << "absent numbers are skipped";
  // Two images were kept, so links 1 and 2 are looked up, and one of them is present.
  EXPECT_EQ(configs.MgLinkToList, (std::vector<std::string>{"http://store/a"}))
      << "store links 1..n for n images, absent ones skipped";
}

// `RateInLvls` 3_7 replaces the default [2, 5]: level 2 no longer asks for a rating.
TEST_F(XMLReaderFeed, RatingLevelsAreReplaced) {
  ASSERT_EQ(configs.RatingPopInLevels, (std::vector<int>{2, 5}));
  ASSERT_TRUE(Read(CommonFeed({{"RateInLvls", "3_7"}})).complete);
  EXPECT_EQ(configs.RatingPopInLevels, (std::vector<int>{3, 7}));
}

TEST_F(XMLReaderFeed, GiftCoinsAddTwentyAmountsInHundreds) {
  // The seeded 50 has to stay in front of the twenty new amounts, which makes 21 entries.
  configs.GiftBoxCoinsList = {50};
  ASSERT_TRUE(Read(CommonFeed({{"GiftCoins", "100"}})).complete);
  ASSERT_EQ(configs.GiftBoxCoinsList.size(), 21u);
  EXPECT_EQ(configs.GiftBoxCoinsList[0], 50);
  // Starts at 1 to pass over the seeded entry. The checks pin the range and the step of 100, not
  // the amounts themselves, so any pick from 200, 300 and so on up to 1000 will do.
  for (size_t i = 1; i < configs.GiftBoxCoinsList.size(); ++i) {
    const int amount = configs.GiftBoxCoinsList[i];
    EXPECT_GE(amount, 200);
    EXPECT_LE(amount, 1000);
    EXPECT_EQ(amount % 100, 0);
  }
}

// Only Lvl_Win (4) and Lvl_Fail (5) are active; entries 6 to 8 keep their values.
TEST_F(XMLReaderFeed, PagesListSetsItsEntriesAndKeepsTheRest) {
  // Both are switched on beforehand for opposite reasons: entry 7 lies past the six listed values
  // and must stay on, while entry 0 is listed as 0 and must go off.
  configs.M_Ad_ButtonAction[7].IsActive = true;
  configs.M_Ad_ButtonAction[0].IsActive = true;
  ASSERT_TRUE(Read(CommonFeed({{"pages", "0_0_0_0_1_1"}})).complete);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(configs.M_Ad_ButtonAction[i].IsActive, i == 4 || i == 5) << i;
  EXPECT_FALSE(configs.M_Ad_ButtonAction[6].IsActive);
  EXPECT_TRUE(configs.M_Ad_ButtonAction[7].IsActive);
  EXPECT_FALSE(configs.M_Ad_ButtonAction[8].IsActive);
}

// Surplus values are no fault: the read completes, and the entries the tables do have are all
// switched on.
TEST_F(XMLReaderFeed, ListsLongerThanTheirTableAreReadUpToTheTable) {
  ASSERT_TRUE(Read(CommonFeed({{"pages", "1_1_1_1_1_1_1_1_1_1_1_1"}, {"BannerAdPages", "1_1_1_1_1_1_1_1_1_1_1_1_1"}}))
                  .complete);
  for (const auto& e : configs.M_Ad_ButtonAction) EXPECT_TRUE(e.IsActive);
  for (const auto& e : configs.M_Ad_BannerAtPage) EXPECT_TRUE(e.IsActive);
}

TEST_F(XMLReaderFeed, MenuAdsOrAdsOffRestartTheMenuWaitAtOnce) {
  struct Case {
    const char* adsOn;
    const char* menuAdOn;
    int restarts;
  };
  // One zero among the two switches is enough for a restart, and two zeros still give one restart,
  // not two. The last case shows that a value of 2 for MenuAdOn counts as on.
  for (const Case c : {Case{"1", "0", 1}, Case{"0", "1", 1}, Case{"0", "0", 1}, Case{"1", "1", 0}, Case{"1", "2", 0}}) {
    // The tally would otherwise add up over the cases. The configs may carry over, since each feed
    // sets both switches again.
    counts = {};
    ASSERT_TRUE(Read(CommonFeed({{"AdsOn", c.adsOn}, {"MenuAdOn", c.menuAdOn}})).complete);
    EXPECT_EQ(counts.restarts, c.restarts) << "AdsOn " << c.adsOn << " MenuAdOn " << c.menuAdOn;
  }
}

// A bad entry stops reading where it stands: what came before stays, the
// rest keeps its defaults, and the result is not complete (no update check).
TEST_F(XMLReaderFeed, AFaultStopsReadingAndKeepsWhatCameBefore) {
  struct Case {
    feed_test::Overrides change;
    const char* what;
    bool ratingApplied;    // PopUpLvls came before the fault
    bool rotationApplied;  // AdType came before the fault
  };
  // The two flags place each fault in the reading order: false/false lies before PopUpLvls,
  // true/false between PopUpLvls and AdType, true/true after AdType. A change to the reading order
  // therefore has to be matched here. A key with a leading '-' takes that part out of the feed.
  const std::vector<Case> cases = {
      {{{"RotationType", "0_x"}}, "a list entry that is not a number", true, false},
      {{{"RotationType", "0_99999999999"}}, "a list entry beyond 32 bits", true, false},
      {{{"RotationType", "0__1"}}, "an empty list entry", true, false},
      {{{"AdPriority", ""}}, "an empty list", true, true},
      {{{"Addelay", "soon"}}, "an int that is not a number", false, false},
      {{{"Version", "1.x"}}, "a version part that is not a number", false, false},
      {{{"-RwdAdBreak", ""}}, "a required attribute missing", true, true},
      {{{"-Debug", ""}}, "a required element missing", true, true},
      {{{"-GiftCoins", ""}}, "GiftCoins missing beside GiftInLvls", true, false},
      {{{"MenuAdOn", "1.5"}}, "a fraction", true, true},
  };
  for (const Case& c : cases) {
    // A new object comes before InitValues so that nothing an earlier case applied or appended can
    // count for this one.
    configs = Ad_Configs();
    configs.InitValues();
    counts = {};
    const auto r = Read(CommonFeed(c.change));
    EXPECT_FALSE(r.complete) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    // Comparing the equality with the flag covers both outcomes in one line: {3, 7} if the levels
    // were applied, otherwise still the default {2, 5}.
    EXPECT_EQ(configs.RatingPopInLevels == (std::vector<int>{3, 7}), c.ratingApplied) << c.what;
    // For "0_x" the list must not end up as {0}: the good entry ahead of the bad one is not
    // applied on its own.
    EXPECT_EQ(configs.RotationAdsList == (std::vector<int>{0}), c.rotationApplied) << c.what;
    // The whole feed sets Debug to 0, so a 1 here proves that reading never got that far.
    EXPECT_EQ(configs.IsDebugOn, 1) << c.what << ": Debug comes after the fault and keeps its default";
  }
}

TEST_F(XMLReaderFeed, OptionalPartsMayBeAbsent) {
  // GiftInLvls and GiftCoins go together: leaving out GiftCoins alone is one of the faults in the
  // table above.
  const auto r = Read(CommonFeed({{"-WatchToUnlockPop", ""}, {"-moregames", ""}, {"-GiftInLvls", ""},
                                  {"-GiftCoins", ""}, {"-NativeAdOn", ""}, {"-AdStartLvl", ""}, {"-LaunchAd", ""},
                                  {"-VersionAttr", ""}}));
  ASSERT_TRUE(r.complete) << r.error;
  EXPECT_EQ(configs.LiveVersion, "-1");
  EXPECT_EQ(configs.IsNativeAdOn, 0);
  EXPECT_FALSE(r.moreGamesOn);
  // Without the moregames part its images are not cleared, and without LaunchAd the launch
  // callback is not called, so both tallies keep their starting values.
  EXPECT_EQ(counts.clears, 0);
  EXPECT_EQ(counts.launch, -1);
}

// Being switched off differs from being absent: with IsMgOn 0 the part is still read, so the old
// links go and the clear callback runs once.
TEST_F(XMLReaderFeed, MoreGamesOffEmptiesTheListsOnly) {
  configs.MgImgLinkList = {"old"};
  const auto r = Read(CommonFeed({{"IsMgOn", "0"}}));
  ASSERT_TRUE(r.complete);
  EXPECT_FALSE(r.moreGamesOn);
  EXPECT_TRUE(configs.MgImgLinkList.empty());
  EXPECT_EQ(counts.clears, 1);
}

// With the root counted, the first document is 71 elements deep and the second 63. The limit lies
// somewhere between, and this test does not pin it exactly.
TEST_F(XMLReaderFeed, HostileDocumentsAreRefusedBeforeTheyAreRead) {
  std::string deep = "<GameData>";
  for (int i = 0; i < 70; ++i) deep += "<a>";
  for (int i = 0; i < 70; ++i) deep += "</a>";
  deep += "</GameData>";
  std::string deepButFine = "<GameData>";
  for (int i = 0; i < 62; ++i) deepButFine += "<a>";
  for (int i = 0; i < 62; ++i) deepButFine += "</a>";
  deepButFine += "</GameData>";
  EXPECT_NE(XMLReader::PreCheck(deep), "");
  EXPECT_EQ(XMLReader::PreCheck(deepButFine), "");
  // A document type is refused in upper and lower case, with or without entities, and also after
  // an XML declaration.
  EXPECT_NE(XMLReader::PreCheck("<!DOCTYPE x [<!ENTITY a \"b\">]><GameData/>"), "");
  EXPECT_NE(XMLReader::PreCheck("<?xml version=\"1.0\"?><!doctype x><GameData/>"), "");
  // The check has to follow the markup instead of searching the text: a DOCTYPE inside a comment
  // is harmless, and a '>' inside quotes does not end the tag.
  EXPECT_EQ(XMLReader::PreCheck("<GameData><!-- <!DOCTYPE x> --><a b='>'/></GameData>"), "");
  const auto r = Read("<!DOCTYPE GameData>" + CommonFeed());
  EXPECT_FALSE(r.complete);
  // 20 is the default. The feed behind the DOCTYPE would have set 45, so this shows that the check
  // runs before any value is applied.
  EXPECT_EQ(configs.AdDelay, 20) << "nothing applied";
  // Text that is not XML and a document with another root both come back as an incomplete result.
  EXPECT_FALSE(Read("not xml at all <").complete);
  EXPECT_FALSE(Read("<Other/>").complete);
}

TEST(XMLReaderList, NumbersAndFaults) {
  std::vector<int> out;
  EXPECT_TRUE(XMLReader::ParseList("2_5_10", out));
  // `out` is reused throughout: each successful parse replaces its contents instead of appending
  // to them.
  EXPECT_EQ(out, (std::vector<int>{2, 5, 10}));
  EXPECT_TRUE(XMLReader::ParseList("-3_2147483647_-2147483648", out));
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negation would not be an int literal.
  EXPECT_EQ(out, (std::vector<int>{-3, 2147483647, -2147483647 - 1}));
  // The third argument caps the number of entries: with 2, the 3 is left out and the parse still
  // succeeds.
  EXPECT_TRUE(XMLReader::ParseList("1_2_3", out, 2));
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  // Only plain decimal ints pass: no empty entries, spaces, hex, exponents or double signs.
  // 2147483648 is one above the largest int.
  for (const char* bad : {"", "_", "1_", "_1", "1 2", " 1", "0x10", "2147483648", "1e3", "--1"})
    EXPECT_FALSE(XMLReader::ParseList(bad, out)) << '"' << bad << '"';
}

class CategoryFeed : public ::testing::Test {
 protected:
  void SetUp() override { configs.InitValues(); }
  Ad_Configs configs;
  std::string error;
};

// The fourth argument picks the fallback: false takes Portrait, true takes Landscape. It has no
// say when the feed has an element named after the package.
TEST_F(CategoryFeed, ThePackagesEntryWinsElseTheOrientationsEntry) {
  const std::string feed =
      "<games><Landscape mimg='http://l/m.png' linkto='http://l/to'/>"
      "<Portrait mimg='http://p/m.png' linkto='http://p/to' Eimg='http://p/e.png' Elinkto='http://p/eto'/>"
      "<com.pillowick.coasterrush mimg='http://k/m.png' linkto='http://k/to'/></games>";
  ASSERT_TRUE(XMLReader::ReadCategoryFeed(feed, configs, "com.pillowick.coasterrush", false, error)) << error;
  EXPECT_EQ(configs.MenuAdImgLink, "http://k/m.png");
  // The package's entry has no exit ad, and the gap is not filled from Portrait.
  EXPECT_EQ(configs.ExitAdImgLink, "");
  configs.InitValues();
  ASSERT_TRUE(XMLReader::ReadCategoryFeed(feed, configs, "com.other.game", false, error)) << error;
  EXPECT_EQ(configs.MenuAdImgLink, "http://p/m.png") << "no entry for the package, portrait game";
  EXPECT_EQ(configs.MenuAdLinkTo, "http://p/to");
  EXPECT_EQ(configs.ExitAdImgLink, "http://p/e.png");
  EXPECT_EQ(configs.ExitAdLinkTo, "http://p/eto");
  configs.InitValues();
  ASSERT_TRUE(XMLReader::ReadCategoryFeed(feed, configs, "com.other.game", true, error));
  EXPECT_EQ(configs.MenuAdImgLink, "http://l/m.png");
}

TEST_F(CategoryFeed, MissingPartsStopTheRead) {
  // In turn: no entry, a wrong root, no image, no link, an exit image without its link, and text
  // cut off inside a tag. The exit pair may be left out as a whole, as Landscape shows above, but
  // not by half.
  for (const char* feed : {"<games/>", "<nogames><Portrait mimg='a' linkto='b'/></nogames>",
                           "<games><Portrait linkto='b'/></games>", "<games><Portrait mimg='a'/></games>",
                           "<games><Portrait mimg='a' linkto='b' Eimg='c'/></games>", "<games><Portrait"}) {
    configs.InitValues();
    EXPECT_FALSE(XMLReader::ReadCategoryFeed(feed, configs, "com.x", false, error)) << feed;
    EXPECT_EQ(configs.ExitAdLinkTo, "") << feed;
  }
}

}  // namespace
