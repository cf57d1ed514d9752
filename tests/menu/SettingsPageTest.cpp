// The menu's settings page: switches shown from the stored values and applied at once.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/S_HelpHandler.h"
#include "menu/S_SettingsPageHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace menu_test {
namespace {

using SettingsPageTest = MenuFixture;

TEST_F(SettingsPageTest, AStoredValueOtherThanOneShowsOffAndTheFirstTapTurnsItOn) {
  // The value 2 is neither on nor off. It must show as OFF, and the tap must store 1, so the
  // switch treats whatever is not 1 as off and does not flip between two numbers.
  Prefs::SoundStatus(2);
  Prefs::MusicStatus(1);
  OpenHub();
  Tap("@S_Mainmenu.SettingsClick");
  EXPECT_EQ(TextOf0("S_SettingsPageHandler.Text_Sound"), "OFF");
  EXPECT_TRUE(FieldVisible("S_SettingsPageHandler.Sound_Off"));
  EXPECT_FALSE(FieldVisible("S_SettingsPageHandler.Sound_On"));
  EXPECT_EQ(TextOf0("S_SettingsPageHandler.Text_Music"), "ON");
  Tap("@S_SettingsPageHandler.SoundOnOffClick");
  EXPECT_EQ(Prefs::SoundStatus(), 1);
  EXPECT_EQ(TextOf0("S_SettingsPageHandler.Text_Sound"), "ON");
  // Turning sound on must also reach the sound source, whose volume has to be 1 once the tap is
  // done.
  EXPECT_FLOAT_EQ(SoundManager::Instance->m_AudioSource->volume, 1.0f);
}

TEST_F(SettingsPageTest, MusicOffSilencesTheMenuMusicAtOnceWhileItKeepsPlaying) {
  OpenHub();
  engine::AudioSource& music = *SoundManager::Instance->m_BGAudioSource;
  Tap("@S_Mainmenu.SettingsClick");
  Tap("@S_SettingsPageHandler.MusicOnOffClick");
  EXPECT_EQ(Prefs::MusicStatus(), 0);
  // Music is silenced through its volume and the source is not stopped. That is why isPlaying
  // stays true here and the second tap only has to bring the volume back to 1.
  EXPECT_FLOAT_EQ(music.volume, 0.0f);
  EXPECT_TRUE(music.isPlaying());
  Tap("@S_SettingsPageHandler.MusicOnOffClick");
  EXPECT_FLOAT_EQ(music.volume, 1.0f);
  Tap("@S_SettingsPageHandler.Close");
  EXPECT_FALSE(S_SettingsPageHandler::Instance->m_MainObj->activeSelf());
}

// After the hub opens, the flag and both hint roots must be off. Instance is asserted first
// because the checks after it follow the pointer.
TEST_F(SettingsPageTest, TheHintLayerStaysInactive) {
  OpenHub();
  ASSERT_TRUE(S_HelpHandler::Instance);
  EXPECT_FALSE(S_HelpHandler::Instance->IsHelpActive);
  EXPECT_FALSE(S_HelpHandler::Instance->tr_HelpParent->activeSelf());
  EXPECT_FALSE(S_HelpHandler::Instance->tr_HelpParent_ChestGiftSlot->activeSelf());
}

}  // namespace
}  // namespace menu_test
