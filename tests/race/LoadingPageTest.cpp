/*
 * Checks how the loading page picks a scene and how it shows the progress of the load. The choice
 * is tested as a plain function of request, mode, level and catalogue. The page itself is then run
 * in a scene of its own, where it settles the request on opening, waits 2 s and starts an
 * asynchronous load that drives the bar and the percentage. Both parts use the same small
 * catalogue, so the expected names are known.
 */
#include <gtest/gtest.h>

#include "SceneFlowFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/LoadingPage.h"
#include "scenes/LoadingScene.h"

namespace {

using Prefs = S_PreferenceHandler;

// Five single-player levels with scenes "L0".."L4" and one theme "Sky" with three tracks.
LevelInfo SmallCatalogue() {
  LevelInfo info;
  for (int i = 0; i < 5; ++i) {
    LevelData l;
    l.SceneName = "L" + std::to_string(i);
    info.SPLevels.push_back(l);
  }
  Theme sky;
  sky.ThemeName = "Sky";
  // Three default tracks are enough: requests name them by theme and a number from 1, so
  // Sky_Level_3 exists and Sky_Level_4 does not.
  sky.LevelsInTheme.resize(3);
  info.m_Themes.push_back(sky);
  return info;
}

// The first three fields are what goes into the choice, and scene is the expected name, empty when
// nothing can be loaded.
struct ChoiceCase {
  const char* request;
  int mode;
  int levelSP;
  const char* scene;
};

class LoadingPageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LoadingPageChoice, PicksTheSceneOfTheRequestModeAndLevel) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(LoadingPage::ChooseScene(c.request, c.mode, c.levelSP, SmallCatalogue()), c.scene)
      << "request '" << c.request << "' mode " << c.mode << " level " << c.levelSP;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LoadingPageChoice,
    ::testing::Values(
        // Home from a result screen.
        ChoiceCase{"S_MainMenu", 0, 3, "S_MainMenu"}, ChoiceCase{"S_MainMenu", 1, 0, "S_MainMenu"},
        // A multi-player track from the track list.
        ChoiceCase{"Sky_Level_2", 1, 0, "Sky_Level_2"}, ChoiceCase{"Sky_Level_3", 1, 4, "Sky_Level_3"},
        // A track the themes do not have, or a track name left over in single-player mode.
        ChoiceCase{"Sky_Level_4", 1, 3, "L3"}, ChoiceCase{"Sky_Level_2", 0, 4, "L4"},
        // The next button leaves the request alone: the level decides, the tutorial for 0 and 1.
        ChoiceCase{"", 0, 0, "Interaction"}, ChoiceCase{"", 0, 1, "Interaction"}, ChoiceCase{"", 0, 2, "L2"},
        ChoiceCase{"Interaction", 0, 2, "L2"}, ChoiceCase{"L1", 0, 3, "L3"},
        // A level outside the catalogue has no scene.
        ChoiceCase{"", 0, 5, ""}));

class LoadingPageTest : public race_test::SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Register("Launch", [](engine::Scene&) {});
    Register("S_MainMenu", [](engine::Scene&) {});
    Register("LoadingScene", [this](engine::Scene& s) {
      scenes::BuildLoadingScene(s);
      // The catalogue is swapped in while the scene is being built, so the page already uses it
      // when it makes its choice. It is passed by address, so the fixture member has to outlive
      // the scene.
      s.FindObjectOfType<LoadingPage>()->_LevelInfo = &catalogue_;
    });
    for (const LevelData& l : catalogue_.SPLevels) Register(l.SceneName, [](engine::Scene&) {});
  }
  LoadingPage& page() { return *scene().FindObjectOfType<LoadingPage>(); }
  float fill() { return page()._ProgressBarSlider->fillAmount; }
  std::string percent() { return page().txt_Loading1->text; }

  LevelInfo catalogue_ = SmallCatalogue();
};

TEST_F(LoadingPageTest, ALoadHeldAtPointNineShowsAFullBarAndOneHundredPercent) {
  LoadingPage::_sSceneToLoad = "S_MainMenu";
  Open("LoadingScene");
  EXPECT_EQ(percent(), "0 %");
  EXPECT_FLOAT_EQ(fill(), 0);
  // The loop stops as soon as the load exists, leaving no frame for it to finish before activation
  // is held back. The limit of 200 frames keeps a page that starts no load from hanging the test.
  for (int i = 0; i < 200 && !page()._async; ++i) Frames(1);
  ASSERT_TRUE(page()._async) << "the load starts 2 s after the page opens";
  page()._async->allowSceneActivation = false;
  Seconds(1);
  // A load with activation held back stops at 0.9, so the page must treat 0.9 as complete: the bar
  // reads 1.0 and the text 100 %.
  ASSERT_FLOAT_EQ(page()._async->progress, 0.9f);
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  EXPECT_EQ(percent(), "100 %");
  page()._async->allowSceneActivation = true;
  Frames(1);
  EXPECT_EQ(activeScene(), "S_MainMenu");
}

// Level 2 is the first one with a scene of its own. At 1.5 s the page is still up; at 3.5 s the 2
// s wait is over and L2 is active.
TEST_F(LoadingPageTest, TheNextLevelAfterTheTutorialOpensOnItsOwnSceneAndBecomesTheRequest) {
  Prefs::SelectedLevelSP(2);
  Open("LoadingScene");
  EXPECT_EQ(LoadingPage::_sSceneToLoad, "L2");
  EXPECT_EQ(page().SceneNameToLoad, "L2");
  Seconds(1.5f);
  EXPECT_EQ(activeScene(), "LoadingScene") << "the page shows for 2 s before the load starts";
  Seconds(2);
  EXPECT_EQ(activeScene(), "L2");
}

// Level 7 lies outside the five in the catalogue, so the choice is an empty name. Ten seconds are
// well past the 2 s wait, and still no load may exist.
TEST_F(LoadingPageTest, ARequestThatNamesNoSceneLeavesZeroPercentForGood) {
  Prefs::SelectedLevelSP(7);
  Open("LoadingScene");
  ASSERT_EQ(LoadingPage::_sSceneToLoad, "");
  Seconds(10);
  EXPECT_EQ(activeScene(), "LoadingScene");
  EXPECT_FALSE(page()._async);
  EXPECT_EQ(percent(), "0 %");
  EXPECT_FLOAT_EQ(fill(), 0);
}

}  // namespace
