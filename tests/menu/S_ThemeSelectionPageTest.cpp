// The theme page: locks, choosing a theme and the chest's readiness.
#include "MenuPagesFixture.h"

#include "menu/S_ChestBoxHandler.h"
#include "menu/S_GiftPage.h"
#include "platform/render/Animator.h"

namespace menu_test {
namespace {

// Fixture for the theme page tests. Its helpers build on the shared menu fixture, so a test writes
// its Prefs first, calls OpenThemes, and then reads what the page shows.
class ThemePageTest : public MenuPagesFixture {
 protected:
  // Opens the menu, then the page, and runs 0.6 s so that the opening is over before a test taps
  // or looks.
  void OpenThemes() {
    OpenMenu();
    themePage().Open();
    Seconds(0.6f);
  }
  static std::string Theme(int i) { return "ThemePage/Main/Themes/Theme_" + std::to_string(i); }
  // The chest type doubles as the index into ChestBoxes. The page must be open, since the pointers
  // are followed without a check.
  engine::Animator& ChestAnimator(int type) { return *themePage().ChestBoxes[static_cast<size_t>(type)]->m_Animator; }
};

TEST_F(ThemePageTest, UnlockedThemesOneLocksThemesTwoToFourAndTheyIgnoreTaps) {
  // The stored number is the highest open index and not a count: with 1, themes 0 and 1 are open
  // and 2 to 4 show a lock.
  Prefs::UnlockedThemes(1);
  OpenThemes();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Shown(Theme(i) + "/Lock"), i >= 2) << "theme " << i;
  }
  // A tap on a locked theme must leave both the stored choice and the open page as they were.
  // Theme 1, the last open one, then shows that taps do get through.
  Tap(Theme(3));
  EXPECT_EQ(Prefs::SelectedTheme(), 0);
  EXPECT_TRUE(Shown("ThemePage/Main"));
  Tap(Theme(1));
  EXPECT_EQ(Prefs::SelectedTheme(), 1);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("ThemePage/Main")) << "an open theme leads on to its tracks";
}

TEST_F(ThemePageTest, AFreshProfileHasNoLocksAnEmptyBarAndAWaitingWoodenChest) {
  OpenThemes();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown(Theme(i) + "/Lock")) << "theme " << i;
  EXPECT_FLOAT_EQ(themePage().ChestBoxFillBar->fillAmount, 0.0f);
  EXPECT_TRUE(Shown("ThemePage/Main/Chest/Stage/Chest_0"));
  EXPECT_FALSE(Shown("ThemePage/Main/Chest/Stage/Chest_1"));
  EXPECT_FALSE(themePage().ChestBoxBtn->interactable);
  // A chest that is not ready gets BoxSlotInit and no BoxIdle; the ready chest in the next test is
  // the opposite case.
  EXPECT_EQ(ChestAnimator(0).TriggerCount("BoxSlotInit"), 1);
  EXPECT_EQ(ChestAnimator(0).TriggerCount("BoxIdle"), 0);
}

TEST_F(ThemePageTest, AnyFillOfOneOrMoreMakesTheChestReadyAndIdle) {
  // 1.0 is the exact threshold and 1.25 lies past it. Both must give a bar of 1.0 and the label
  // 4/4, so the overshoot is cut off and does not read as 5/4. BoxIdle counts 1 in both passes, so
  // OpenThemes has to start the count afresh.
  for (const float fill : {1.0f, 1.25f}) {
    SCOPED_TRACE(fill);
    Prefs::ChestBox_ThemeSelection_FillBar(fill);
    Prefs::ChestBox_ThemeSelection(2);
    OpenThemes();
    EXPECT_TRUE(Shown("ThemePage/Main/Chest/Stage/Chest_2"));
    EXPECT_TRUE(themePage().ChestBoxBtn->interactable);
    EXPECT_FLOAT_EQ(themePage().ChestBoxFillBar->fillAmount, 1.0f);
    EXPECT_EQ(TextAt("ThemePage/Main/Chest/Bar/Races"), "4/4");
    EXPECT_EQ(ChestAnimator(2).TriggerCount("BoxIdle"), 1);
  }
}

TEST_F(ThemePageTest, ChestDriverFiresEachTriggerAfterItsDelayAndShowsTheBurstOnlyWhenOpening) {
  OpenThemes();
  S_ChestBoxHandler& chest = *themePage().ChestBoxes[0];
  engine::Animator& anim = ChestAnimator(0);
  // The burst shows as soon as the call is made, while the trigger waits: at 0.3 s it has not
  // fired, at 0.6 s it has fired once.
  chest.PlayChestBoxOpenAnim(0.5f);
  EXPECT_TRUE(chest.ChestBoxOpenEffect->activeSelf());
  Seconds(0.3f);
  EXPECT_EQ(anim.TriggerCount("BoxOpen"), 0);
  Seconds(0.3f);
  EXPECT_EQ(anim.TriggerCount("BoxOpen"), 1);
  // Another animation hides the burst at the call itself, before its own 0.2 s delay has run out.
  chest.PlayChestBoxAvailAnim(0.2f);
  EXPECT_FALSE(chest.ChestBoxOpenEffect->activeSelf());
  Seconds(0.3f);
  EXPECT_EQ(anim.TriggerCount("BoxAvail"), 1);
  chest.PlayChestBoxPageOpenAnim();
  Seconds(0.1f);
  EXPECT_EQ(anim.lastTrigger(), "BoxPageOpen");
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

class ThemeChestTest : public MenuPagesFixture {};

TEST_F(ThemeChestTest, AFullChestOpensOnTheGiftPageAndTheNextChestStartsEmpty) {
  Prefs::ChestBox_ThemeSelection_FillBar(1.25f);
  Prefs::ChestBox_ThemeSelection(1);
  OpenMenu();
  themePage().Open();
  Seconds(0.6f);
  TapTagged("S_ThemeSelectionPageHandler", "ChestBtnClick");
  EXPECT_FLOAT_EQ(Prefs::ChestBox_ThemeSelection_FillBar(), 0.0f);
  // The next chest's type is not fixed, so the test accepts the whole range 0 to 3.
  EXPECT_GE(Prefs::ChestBox_ThemeSelection(), 0);
  EXPECT_LE(Prefs::ChestBox_ThemeSelection(), 3);
  ASSERT_TRUE(S_GiftPage::Instance);
  EXPECT_TRUE(S_GiftPage::Instance->isOpen());
  EXPECT_EQ(S_GiftPage::Instance->_PrevPage, S_Mainmenu::Pages::ThemeSelection);
  // By now Prefs may already hold the next chest's type. The gift page must still carry type 1,
  // the one that was stored before the tap.
  EXPECT_EQ(static_cast<int>(S_GiftPage::Instance->m_RewardType), 1) << "the chest shown is the one opened";
}

}  // namespace
}  // namespace menu_test
