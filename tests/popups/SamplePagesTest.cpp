// The template's sample pages: the wallet, the race page's delayed result
// buttons, the doubled reward, and the counters read-out.
#include <gtest/gtest.h>

#include "PopUpsFixture.h"
#include "popups/CoinsAddedPopUp.h"
#include "popups/InGameSample.h"
#include "popups/LevelCompleteSample.h"
#include "popups/LevelFailSample.h"
#include "popups/Session_N_PageNav_CountDisplay.h"
#include "scenes/SampleScenes.h"

namespace popups_test {

class SamplePages : public PopUpsFixture {
 protected:
  void SetUp() override {
    PopUpsFixture::SetUp();
    // The sample scenes must be registered before Open can load them by name.
    scenes::RegisterSampleScenes(engine_->scenes());
    LaunchPopUps();
  }
  // Pop-ups from the launch scene outlive this load, so their instances can still be used after a
  // sample scene has opened.
  void Open(const std::string& scene) {
    engine_->scenes().LoadScene(scene);
    Frames(2);
  }
  static std::string Field(const std::string& cls, const std::string& field) {
    GameObject* go = UiTag::FindField(cls, -1, field);
    const auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    // The marker keeps a missing field apart from one whose text is empty.
    return t ? t->text : "<none>";
  }
  static void Press(const std::string& cls, const std::string& op) {
    // The way a tap reaches it: only an interactable button runs its operation.
    GameObject* go = UiTag::FindButton(cls, op, -1, "");
    // A button that is not found is passed over without a failure, so the checks after a press
    // have to show whether anything happened.
    if (go) go->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(SamplePages, TheSampleMenuShowsTheFreshWallet) {
  Open("MenuSample");
  EXPECT_EQ(Field("MenuSample", "CoinsTxt"), "Coins:100");
  EXPECT_EQ(engine::Prefs::GetInt("EnableFullScreen"), 0);
  Seconds(1.1f);
  EXPECT_EQ(engine::Prefs::GetInt("EnableFullScreen"), 1) << "the first-launch full-screen toggle ran";
  EXPECT_EQ(Field("Session_N_PageNav_CountDisplay", "SessionCount"), "SessionCount=1");
  // The fake video pays within the press: 100 + 1000 makes 1100, and the page's own text must
  // already show it.
  Press("MenuSample", "WatchVideoClick");
  EXPECT_EQ(Field("MenuSample", "CoinsTxt"), "Coins:1100");
  EXPECT_TRUE(CoinsAddedPopUp::instance->IsShown());
}

TEST_F(SamplePages, AResultButtonWithinThreeSecondsDoesNothing) {
  InGameSample::CurrentLvl = 4;
  Open("InGameSample");
  EXPECT_EQ(Field("InGameSample", "LvlNo"), "Level4");
  Seconds(2.5f);
  Press("InGameSample", "LCClick");
  InGameSample* page = engine_->scenes().GetActiveScene().FindObjectOfType<InGameSample>();
  ASSERT_TRUE(page);
  // Proves that the page itself refuses an early result, not just its button.
  page->LCClick();  // even called directly
  EXPECT_FALSE(LevelCompleteSample::instance->IsShown());
  // 2.5 s and 0.6 s make 3.1 s, just past the three-second wait.
  Seconds(0.6f);
  Press("InGameSample", "LFClick");
  EXPECT_TRUE(LevelFailSample::instance->IsShown());
}

TEST_F(SamplePages, EachDoubleRewardVideoDoublesTheShownReward) {
  Open("InGameSample");
  Seconds(3.1f);
  Press("InGameSample", "LCClick");
  ASSERT_TRUE(LevelCompleteSample::instance->IsShown());
  EXPECT_EQ(Field("LevelCompleteSample", "CoinsTxt"), "Reward:1000");
  LevelCompleteSample::instance->DoubleRewardClick();
  EXPECT_EQ(Field("LevelCompleteSample", "CoinsTxt"), "Reward:2000");
  // Each video doubles what is shown, so a second one turns 2000 into 4000 and not 3000.
  LevelCompleteSample::instance->DoubleRewardClick();
  EXPECT_EQ(Field("LevelCompleteSample", "CoinsTxt"), "Reward:4000");
  // The default of 100 also covers a wallet key that was never written.
  EXPECT_EQ(engine::Prefs::GetInt("MyCoins", 100), 100) << "nothing is credited";
}

}  // namespace popups_test
