// The mode page, the single-player level list, the multi-player track list
// and the connecting page's show.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/S_ConnectingPage.h"
#include "menu/S_LevelSelectionItem.h"
#include "menu/S_LevelSelectionPageHandler.h"
#include "menu/S_LevelSelectionPageMPHandler.h"
#include "menu/S_ModeSelectionPageHandler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/LevelInfo.h"

namespace menu_test {
namespace {

using LevelPagesTest = MenuFixture;

// Follows the pages from the hub to a race: mode page, single-player levels, multi-player tracks
// and the connecting page. LevelPagesTest uses the catalogue the game supplies, while TrackFixture
// gives the hub a small one of its own, so that fees, names and avatars are known. Taps go to
// addresses such as the one Entry builds for a list item, and results are read from saved
// settings, tagged fields and the active scene. Levels and tracks count from 0 in code and
// settings, but from 1 in track titles and race scene names.
std::string Entry(int level) { return "S_LevelSelectionItem[" + std::to_string(level) + "]"; }

// Needs an open hub, since the list's Instance comes with it, and a level from 0 to 9, as the
// index is not checked.
float AlphaOf(int level) {
  const S_LevelSelectionItem* item = S_LevelSelectionPageHandler::Instance->LevelItems[static_cast<size_t>(level)].get();
  return item->m_CanvasGroup->alpha;
}

TEST_F(LevelPagesTest, AFreshProfileListsTwoOpenLevelsWithTheSecondCurrent) {
  OpenHub();
  Tap("@S_Mainmenu.ModesClick");
  Tap("@S_ModeSelectionPageHandler.SinglePlayerClick");
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::SinglePlayerLvlSelection);
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE(level);
    EXPECT_FLOAT_EQ(AlphaOf(level), level <= 1 ? 1.0f : S_LevelSelectionItem::kLockedAlpha);
    EXPECT_EQ(S_LevelSelectionPageHandler::Instance->LevelItems[static_cast<size_t>(level)]->m_RaysEffect->activeSelf(),
              level == 1);
  }
  // A locked level ignores its tap.
  S_LevelSelectionPageHandler::Instance->LevelItems[5]->PlayBtnClick();
  // These frames give a scene change time to happen if the tap had asked for one, so the check of
  // the active scene means something.
  Frames(2);
  EXPECT_EQ(activeScene(), "Hub");
  EXPECT_EQ(Prefs::SelectedLevelSP(), 0);
  // An open one goes to the loading scene with its level selected.
  Tap("@" + Entry(1) + ".PlayBtnClick", 0.1f);
  EXPECT_EQ(activeScene(), "LoadingScene");
  EXPECT_EQ(Prefs::SelectedLevelSP(), 1);
  EXPECT_EQ(Prefs::SelectedMode(), 0);
}

TEST_F(LevelPagesTest, AfterTheLastLevelNoEntryIsCurrent) {
  // Levels run from 0 to 9, so 10 lies past the last one: all are open and none is left to be the
  // current one.
  Prefs::UnlockedLevelsSP(10);
  OpenHub();
  Tap("@S_Mainmenu.ModesClick");
  Tap("@S_ModeSelectionPageHandler.SinglePlayerClick");
  for (int level = 0; level < 10; ++level) {
    EXPECT_FALSE(S_LevelSelectionPageHandler::Instance->LevelItems[static_cast<size_t>(level)]->IsCurrent());
    EXPECT_FALSE(FieldVisible(Entry(level) + ".m_RaysEffect")) << level;
    EXPECT_FLOAT_EQ(AlphaOf(level), 1.0f);
  }
  EXPECT_TRUE(CanTap("@" + Entry(9) + ".PlayBtnClick")) << "the list scrolls its last level into view";
}

TEST_F(LevelPagesTest, SinglePlayerThroughTheModePageStoresTheModeAgain) {
  Prefs::SelectedMode(1);
  OpenHub();
  Tap("@S_Mainmenu.ModesClick");
  // Opening the mode page leaves the stored mode alone; it is the choice of single player that
  // writes 0 over the 1.
  EXPECT_EQ(Prefs::SelectedMode(), 1);
  Tap("@S_ModeSelectionPageHandler.SinglePlayerClick");
  EXPECT_EQ(Prefs::SelectedMode(), 0);
  EXPECT_FALSE(S_ModeSelectionPageHandler::Instance->m_MainObj->activeSelf());
  ASSERT_TRUE(S_LevelSelectionPageHandler::Instance->m_MainObj->activeInHierarchy());
}

// A catalogue with one theme whose tracks pay 75, 300 and 500 coins.
struct TrackFixture : MenuFixture {
  // The order matters. Coins and theme are saved before the hub loads, the catalogue is handed
  // over once the hub exists, and the track page opens last so that it lists these tracks. Half of
  // each reward, rounded down, is the entry fee: 37, 150 and 250.
  void OpenTracks(int coins) {
    Prefs::Coins(coins);
    Prefs::SelectedTheme(0);
    OpenHub();
    info.m_Themes.resize(1);
    info.m_Themes[0].ThemeName = "Sky";
    info.m_Themes[0].LevelsInTheme = {{.LevelTarget = 4, .LevelReward = 75}, {.LevelTarget = 5, .LevelReward = 300},
                                      {.LevelTarget = 6, .LevelReward = 500}};
    info.spr_Opp = {"avatar_0", "avatar_1", "avatar_2"};
    info._sOpponentNames = {"Ana", "Bo"};
    hub().m_LevelInfo = &info;
    S_LevelSelectionPageMPHandler::Instance->Open();
    Seconds(0.6f);
  }
  // The hub holds only a pointer to this. TearDown destroys the engine and its scenes before the
  // fixture's members go, so the catalogue outlives the hub.
  LevelInfo info;
};

TEST_F(LevelPagesTest, ASavedThemeOutsideTheCatalogueIsPutOnTheNearestOne) {
  for (int stored : {-3, 9}) {
    SCOPED_TRACE(stored);
    Prefs::SelectedTheme(stored);
    OpenHub();
    S_LevelSelectionPageMPHandler::Instance->Open();
    Seconds(0.6f);
    const int themes = static_cast<int>(LevelInfo::Get().m_Themes.size());
    // With no themes the nearest index would be -1 and the lookup below would read outside the
    // list, so the test stops here.
    ASSERT_GT(themes, 0);
    // The correction is written back to the saved setting: -3 becomes 0 and 9 becomes the last
    // theme's index.
    EXPECT_EQ(Prefs::SelectedTheme(), stored < 0 ? 0 : themes - 1);
    const LevelData& first = LevelInfo::Get().m_Themes[static_cast<size_t>(Prefs::SelectedTheme())].LevelsInTheme[0];
    EXPECT_EQ(TextOf0("S_LevelSelectionItem_MP[0].t_EntryFeeTxt"), "ENTRY FEE : " + std::to_string(first.LevelReward / 2));
  }
}

TEST_F(TrackFixture, TheEntryFeeIsAMinimumBalanceNeverCharged) {
  // Half of 75 is 37.5, cut to 37, so this balance just equals the fee: it must be enough, and it
  // must still be 37 afterwards.
  OpenTracks(37);
  EXPECT_EQ(hub().CurrentPage, S_Mainmenu::Pages::MultiPlayerLvlSelection);
  EXPECT_EQ(TextOf0("S_LevelSelectionItem_MP[0].t_EntryFeeTxt"), "ENTRY FEE : 37");
  EXPECT_EQ(TextOf0("S_LevelSelectionItem_MP[0].t_RewardTxt"), "REWARD : 75");
  EXPECT_EQ(TextOf0("S_LevelSelectionItem_MP[0].t_LvlNum"), "TRACK 1");
  EXPECT_EQ(TextOf0("S_LevelSelectionItem_MP[0].t_TargetTxt"), "4 Coasters need to be crossed");
  Tap("@S_LevelSelectionItem_MP[0].PlayBtnClick");
  EXPECT_TRUE(S_ConnectingPage::Instance->m_MainObj->activeInHierarchy());
  EXPECT_EQ(Prefs::SelectedLevelMP(), 0);
  // The scene name is built from the theme's name and the track number counted from 1, so track 0
  // of Sky gives Sky_Level_1.
  EXPECT_EQ(LoadingPage::_sSceneToLoad, "Sky_Level_1");
  EXPECT_EQ(Prefs::Coins(), 37);
  EXPECT_EQ(TextOf0("S_ConnectingPage.Text_EntryCoins"), "37");
}

TEST_F(TrackFixture, OneCoinShortShowsTheToastAndStartsNothing) {
  // Track 1 pays 300 and so asks for 150, one coin more than this.
  OpenTracks(149);
  Tap("@S_LevelSelectionItem_MP[1].PlayBtnClick", 0.3f);
  EXPECT_FALSE(S_ConnectingPage::Instance->m_MainObj->activeInHierarchy());
  const engine::GameObject* toast = S_LevelSelectionPageMPHandler::Instance->_gToastObj.get();
  EXPECT_TRUE(UiTag::Visible(*toast));
  // The refused track would have stored 1, so 0 shows that the selection was not touched.
  EXPECT_EQ(Prefs::SelectedLevelMP(), 0);
  Seconds(1.5f);
  EXPECT_FALSE(UiTag::Visible(*toast)) << "the toast shrinks away after a second";
}

TEST_F(TrackFixture, TheConnectingPageShowsTheFeeOfTheTrackJustChosen) {
  OpenTracks(1000);
  // A leftover selection of track 2 would show a fee of 250. Seeing 150 proves that the tapped
  // track is stored before the connecting page reads its fee.
  Prefs::SelectedLevelMP(2);
  Tap("@S_LevelSelectionItem_MP[1].PlayBtnClick", 0.1f);
  EXPECT_EQ(TextOf0("S_ConnectingPage.Text_EntryCoins"), "150");
}

TEST_F(TrackFixture, TheShowLoadsTheRaceSixAndAFifteenthSecondsAfterTheTap) {
  OpenTracks(1000);
  // The tap's release runs the click; count from that frame.
  Tap("@S_LevelSelectionItem_MP[2].PlayBtnClick", 0);
  // TextOf0 turns a single space into an empty string, so a blank placeholder also counts as no
  // name yet.
  EXPECT_EQ(TextOf0("S_ConnectingPage.Text_OppName"), "");
  Seconds(0.2f);
  EXPECT_TRUE(FieldVisible("S_ConnectingPage.ScrollObj"));
  EXPECT_FALSE(FieldVisible("S_ConnectingPage.OpponentAvatar"));
  Seconds(3.0f);  // 3.2 s
  EXPECT_FALSE(FieldVisible("S_ConnectingPage.ScrollObj"));
  EXPECT_TRUE(FieldVisible("S_ConnectingPage.OpponentAvatar"));
  EXPECT_EQ(TextOf0("S_ConnectingPage.Text_Timer"), "3");
  const std::string name = TextOf0("S_ConnectingPage.Text_OppName");
  // Either name may be drawn, so the test accepts both and then requires the saved name to match
  // the one shown. The avatar is handled the same way: any index from 0 to 2, with the matching
  // picture.
  EXPECT_TRUE(name == "Ana" || name == "Bo") << name;
  EXPECT_EQ(Prefs::_sOppName, name);
  const int avatar = Prefs::_iOppSelectedAvatar();
  EXPECT_GE(avatar, 0);
  EXPECT_LT(avatar, 3);
  EXPECT_EQ(S_ConnectingPage::Instance->OpponentAvatar->sprite, info.spr_Opp[static_cast<size_t>(avatar)]);
  Seconds(1.0f);
  EXPECT_EQ(TextOf0("S_ConnectingPage.Text_Timer"), "2");
  Seconds(1.0f);
  EXPECT_EQ(TextOf0("S_ConnectingPage.Text_Timer"), "1");
  Seconds(0.9f);  // 6.1 s
  // At 0.05 s a frame this is frame 122 after the click, and the load falls on frame 123. The two
  // scene checks enclose it closely, so a change to the frame time or to any wait above moves them
  // off the mark.
  EXPECT_EQ(activeScene(), "Hub");
  Seconds(0.1f);  // 6.2 s: the load happened at 6.15 s
  EXPECT_EQ(activeScene(), "LoadingScene");
  EXPECT_EQ(LoadingPage::_sSceneToLoad, "Sky_Level_3");
}

}  // namespace
}  // namespace menu_test
