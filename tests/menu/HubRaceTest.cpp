// The hub over a real waiting race: what it sells reaches the train that races next.
#include "MenuPagesFixture.h"

#include "platform/audio/AudioSource.h"
#include "race/CoasterDetails.h"
#include "race/SoundManager.h"
#include "race/Sounds.h"

namespace menu_test {
namespace {

using HubRaceTest = MenuPagesFixture;

TEST_F(HubRaceTest, ASpeedLevelBoughtOnTheHubIsTheOneTheWaitingTrainRacesAt) {
  const Coaster* coaster = CoasterDetails::Get().Find(0);
  ASSERT_NE(coaster, nullptr);
  Prefs::Coins(250);
  Prefs::set_Upgrade_Speed_Level(0, 1);
  OpenMenu();
  Seconds(1.0f);  // the hub's panels slide in
  Playercontroller& race = *Playercontroller::currentpathfollower;
  ASSERT_FLOAT_EQ(race.speed(), coaster->Speeds[1]);

  TapTagged("S_Mainmenu", "UpgradeBtnClick");
  ASSERT_EQ(Prefs::get_Upgrade_Speed_Level(0), 2);
  EXPECT_EQ(Prefs::Coins(), 0);
  EXPECT_FLOAT_EQ(Playercontroller::currentpathfollower->speed(), coaster->Speeds[2]) << "bought with coins";

  // The reward of a video watched to the end.
  hub()._UpgradeSpeedWatchClick();
  ASSERT_EQ(Prefs::get_Upgrade_Speed_Level(0), 3);
  EXPECT_FLOAT_EQ(Playercontroller::currentpathfollower->speed(), coaster->Speeds[3]) << "won by a video";
}

TEST_F(HubRaceTest, StartTurnsTheMenuMusicIntoTheRacesThemeMusic) {
  engine::CreateObject("SoundManager")->AddComponent<SoundManager>();
  ASSERT_TRUE(SoundManager::Instance);
  const Sounds& sounds = *SoundManager::Instance->m_SoundManager;
  engine::AudioSource& music = *SoundManager::Instance->m_BGAudioSource;
  Prefs::SelectedLevelSP(3);  // theme music track 2
  OpenMenu();
  Seconds(1.0f);
  EXPECT_EQ(music.clip, sounds.BGClips[static_cast<size_t>(e_PageType::Menu)]) << "the hub plays the menu music";
  TapTagged("S_Mainmenu", "StartBtnClick");
  EXPECT_EQ(music.clip, sounds.ThemeBGClips[2]);
  EXPECT_TRUE(music.loop);
}

}  // namespace
}  // namespace menu_test
