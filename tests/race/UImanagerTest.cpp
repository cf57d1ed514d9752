/*
 * Plays the race HUD the way a player would and checks what it then shows and changes. Each test
 * opens a race through the fixture, acts by tapping HUD paths, raising the coin hook or calling
 * the HUD or race directly, lets frames or seconds pass, and reads back texts, visibility, saved
 * profile values, the game state or the time scale. Profile values a test depends on are set
 * before OpenRace, and tests that loop over cases open a new race for each one. Waits are sized
 * around the delays under test, so a changed delay can call for a changed wait.
 */
#include <gtest/gtest.h>

#include "RaceHudFixture.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "profile/S_PreferenceHandler.h"
#include "race/ControlShake.h"

using race_test::RaceHudFixture;
using Profile = S_PreferenceHandler;

namespace {

// A coin counts as flying while a tween runs on its object. The null check comes first, so an
// empty pool slot counts as 0 and is never dereferenced.
int CoinsInFlight(const UImanager& ui) {
  int n = 0;
  for (const auto& coin : ui.poolcoins) n += coin && engine::Tweener::IsTweening(coin.get()) ? 1 : 0;
  return n;
}

}  // namespace

// Level 6 of the catalogue starts with 5 cars and needs 10.
TEST_F(RaceHudFixture, CarCounterShowsTheTrainAgainstTheTargetAndFollowsAKnockOff) {
  // The saved index counts from zero, so 5 selects level 6.
  Profile::SelectedLevelSP(5);
  OpenRace();
  EXPECT_EQ(TextAt("HUD/TopBar/CarCounter/Text_Target"), "5/10");
  Tap("HUD/Btn_Start");
  // Knocks a car off by a direct call, with no obstacle needed. Only the first number may move:
  // 5/10 becomes 4/10.
  race().Mastercollapesed();
  EXPECT_EQ(TextAt("HUD/TopBar/CarCounter/Text_Target"), "4/10");
}

TEST_F(RaceHudFixture, StartButtonBeginsTheRaceAndShowsTheControls) {
  OpenRace();
  EXPECT_EQ(GameManager::State(), e_GameState::Init);
  EXPECT_FALSE(Shown("HUD/PlayArea/Btn_Shield"));
  EXPECT_TRUE(race().Inputrestriction()) << "touch steering waits for the track to unlock it";
  Tap("HUD/Btn_Start");
  EXPECT_EQ(GameManager::State(), e_GameState::GamePlay);
  EXPECT_TRUE(race()._canPlayerMove());
  EXPECT_FALSE(race().IsIntro());
  EXPECT_FALSE(Shown("HUD/Btn_Start"));
  EXPECT_TRUE(Shown("HUD/PlayArea/Btn_Shield"));
  EXPECT_TRUE(Shown("HUD/PlayArea/Booster"));
  EXPECT_FALSE(Shown("HUD/Progress")) << "progress bars are for multi-player races";
  EXPECT_FALSE(hud().BtnClick) << "the press on the start button has ended";
}

TEST_F(RaceHudFixture, ElevenQuickCoinsLeaveTheEleventhWithoutAFlyingCoin) {
  OpenRace();
  // All eleven raises come before the next frame, so no flight can end in between and free a coin.
  // The count must still reach 11 while the pool stays at 10.
  for (int i = 0; i < 11; ++i) UImanager::Coincollected.Invoke();
  Frames(1);
  EXPECT_EQ(hud().COllectedcoins, 11);
  EXPECT_EQ(TextAt("HUD/TopBar/Coins/Totalcoinstext"), "11");
  EXPECT_EQ(hud().poolcoins.size(), 10u);
  EXPECT_EQ(CoinsInFlight(hud()), 10);

  // Once the flights are over the pool's coins fly again; no new coin is made.
  Seconds(1);
  EXPECT_EQ(CoinsInFlight(hud()), 0);
  // The twelfth coin must reuse a landed one: the pool stays at 10 and exactly one coin flies.
  UImanager::Coincollected.Invoke();
  Frames(1);
  EXPECT_EQ(hud().poolcoins.size(), 10u);
  EXPECT_EQ(CoinsInFlight(hud()), 1);
}

TEST_F(RaceHudFixture, ShieldButtonSpendsAStoredShieldAndCoolsDown) {
  struct Case {
    int stored;
    int left;
    bool shielded;  // also: no shake; a press with none left shakes the button
  };
  // With 0 stored the press leaves 0, raises no shield and shakes the button once. With 2 stored
  // it leaves 1, raises the shield and does not shake.
  for (const Case c : {Case{0, 0, false}, Case{2, 1, true}}) {
    SCOPED_TRACE(c.stored);
    Profile::Shield(c.stored);
    OpenRace();
    Tap("HUD/Btn_Start");
    Tap("HUD/PlayArea/Btn_Shield");
    auto* button = hud().Btn_Shield->GetComponent<engine::Button>();
    EXPECT_EQ(Profile::Shield(), c.left);
    EXPECT_EQ(Playercontroller::IsinShield(), c.shielded);
    EXPECT_EQ(TextAt("HUD/PlayArea/Btn_Shield/Badge/Count"), std::to_string(c.left));
    EXPECT_EQ(button->interactable, !c.shielded) << "greyed while the shield runs";
    auto* shake = hud().Btn_Shield->GetComponent<ControlShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->shakes(), c.shielded ? 0 : 1);
    if (!c.shielded) continue;

    // Halfway through, the button is still locked and the fill is below 1. The second half plus
    // 0.1 s goes just past the end, where both must be restored.
    Seconds(race()._fShieldDuration * 0.5f);
    EXPECT_FALSE(button->interactable);
    EXPECT_LT(hud().im_ShieldFill->fillAmount, 1.0f);
    Seconds(race()._fShieldDuration * 0.5f + 0.1f);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(hud().im_ShieldFill->fillAmount, 1.0f);
  }
}

TEST_F(RaceHudFixture, ATapOnTheBoosterWithNoneLeftShakesItAndItsCountThenSettles) {
  for (const int stored : {0, 2}) {
    SCOPED_TRACE(stored);
    Profile::Booster(stored);
    OpenRace();
    Tap("HUD/Btn_Start");
    auto* rect = engine::RectTransform::Of(&hud().BoosterObj->transform());
    // Read before the tap, as a shake may move the control. The comparison at the end is exact, so
    // a shake that leaves even a small offset fails.
    const engine::Vec2 rest = rect->anchoredPosition();
    Tap("HUD/PlayArea/Booster");
    auto* shake = hud().BoosterObj->GetComponent<ControlShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->shakes(), stored == 0 ? 1 : 0);
    Seconds(ControlShake::kSeconds + 0.1f);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(rect->anchoredPosition(), rest) << "the control is back where it was";
  }
}

TEST_F(RaceHudFixture, PauseStopsTimeOnceItsOverlayIsInAndResumeRestartsIt) {
  OpenRace();
  Tap("HUD/Btn_Start");
  Tap("HUD/TopBar/Btn_Pause");
  EXPECT_TRUE(Shown("HUD/Pause"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the overlay slides in first";
  Seconds(UImanager::kPauseDelay + 0.1f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Tap("HUD/Pause/Panel/Btn_Resume");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("HUD/Pause"));
}

TEST_F(RaceHudFixture, ResumingBeforeTheTimeStopKeepsTheGameRunning) {
  OpenRace();
  // Opens and closes the overlay by direct calls. The half second between them must stay shorter
  // than kPauseDelay, or the close would no longer meet a time stop that is still pending.
  hud().Call_Settings(true);
  Seconds(0.5f);
  hud().Call_Settings(false);
  // Twice the delay runs past the moment the stop was due, so one that was not cancelled would
  // show up as a time scale of 0.
  Seconds(UImanager::kPauseDelay * 2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("HUD/Pause"));
}

TEST_F(RaceHudFixture, RetryFromThePauseOverlayRestoresTimeAndReloadsTheRace) {
  OpenRace();
  Tap("HUD/Btn_Start");
  Tap("HUD/TopBar/Btn_Pause");
  Seconds(UImanager::kPauseDelay + 0.1f);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  Tap("HUD/Pause/Panel/Btn_Retry");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(activeScene(), "Race");
  EXPECT_EQ(GameManager::State(), e_GameState::Init) << "a fresh race, waiting for its start";
  // Three more seconds would reveal a time stop left over from the race before the reload.
  Seconds(3);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(RaceHudFixture, HomeFromThePauseOverlayLeavesForTheLaunchSceneRunning) {
  OpenRace();
  Tap("HUD/TopBar/Btn_Pause");
  Seconds(UImanager::kPauseDelay + 0.1f);
  Tap("HUD/Pause/Panel/Btn_Home");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(activeScene(), "Launch");
}

TEST_F(RaceHudFixture, SoundAndMusicSwitchesFlipTheSavedStatus) {
  OpenRace();
  Tap("HUD/TopBar/Btn_Pause");
  Seconds(UImanager::kPauseDelay);
  EXPECT_EQ(TextAt("HUD/Pause/Panel/Btn_Sound/State"), "ON");
  Tap("HUD/Pause/Panel/Btn_Sound");
  EXPECT_EQ(Profile::SoundStatus(), 0);
  EXPECT_EQ(TextAt("HUD/Pause/Panel/Btn_Sound/State"), "OFF");
  EXPECT_FALSE(Shown("HUD/Pause/Panel/Btn_Sound/On"));
  EXPECT_TRUE(Shown("HUD/Pause/Panel/Btn_Sound/Off"));
  // Two taps switch music off and on again, so its saved status ends at 1, while the single tap on
  // sound ends at 0.
  Tap("HUD/Pause/Panel/Btn_Music");
  Tap("HUD/Pause/Panel/Btn_Music");
  EXPECT_EQ(Profile::MusicStatus(), 1);
  EXPECT_EQ(TextAt("HUD/Pause/Panel/Btn_Music/State"), "ON");
}

TEST_F(RaceHudFixture, SinglePlayerHandOverOpensTheMatchingScreenAfterItsDelay) {
  struct Case {
    bool win;
    const char* shown;
    const char* hidden;
  };
  for (const Case c : {Case{true, "HUD/LC/SP", "HUD/LC/LF"}, Case{false, "HUD/LC/LF", "HUD/LC/SP"}}) {
    SCOPED_TRACE(c.win);
    OpenRace();
    // The first argument is the delay in seconds: at 1.9 s nothing may show yet, and at 2.1 s the
    // screen must be open.
    hud().Show_LC(2, c.win, 0);
    Seconds(1.9f);
    EXPECT_FALSE(Shown("HUD/LC"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_FALSE(Shown(c.hidden));
    EXPECT_FALSE(Shown("HUD/LC/MP"));
  }
}
