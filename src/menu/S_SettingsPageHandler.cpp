/*
 * Shows the settings page and switches sound effects and music on and off. A toggle first flips
 * the saved 0 or 1, then redraws both switches from the saved values, and last hands the saved
 * value to the sound manager as the volume. Picture, caption and volume therefore follow the
 * profile, and a new switch should keep that order.
 */
#include "menu/S_SettingsPageHandler.h"

#include "ads/AdManager.h"
#include "menu/MenuPageFlow.h"
#include "menu/S_Mainmenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"

using namespace engine;
using Prefs = S_PreferenceHandler;

namespace {

constexpr float kCloseSeconds = 0.25f;

void Switch(bool on, const Ref<GameObject>& onPicture, const Ref<GameObject>& offPicture, const Ref<Text>& caption) {
  if (onPicture) onPicture->SetActive(on);
  if (offPicture) offPicture->SetActive(!on);
  if (caption) caption->text = on ? "ON" : "OFF";
}

}  // namespace

void S_SettingsPageHandler::Awake() {
  Instance = this;
  // The page lives only in the menu layer, which stands for "S_MainMenu" over whichever race it
  // opens on: it starts hidden there.
  menu::HideNow(m_MainObj);
  SetBtnStatus();
}

void S_SettingsPageHandler::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_SettingsPageHandler::Open() {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->HideAllPages();
  menu::ShowPage(*this, m_MainObj);
  SoundManager::Play(SoundEffect::Click);
}

void S_SettingsPageHandler::Close() {
  menu::HidePage(*this, m_MainObj, kCloseSeconds);
  SoundManager::Play(SoundEffect::Click);
}

void S_SettingsPageHandler::SetBtnStatus() {
  Switch(Prefs::SoundStatus() == 1, Sound_On, Sound_Off, Text_Sound);
  Switch(Prefs::MusicStatus() == 1, Music_On, Music_Off, Text_Music);
}

void S_SettingsPageHandler::SoundOnOffClick() {
  // Any stored value other than 1 counts as off, so the first press turns it into 1 and the next
  // into 0.
  Prefs::SoundStatus(Prefs::SoundStatus() == 1 ? 0 : 1);
  SetBtnStatus();
  // With no sound manager the choice is still saved and drawn; only the live volume is left alone.
  if (SoundManager* sound = SoundManager::Instance.get()) {
    // The volume is set before the click is played, so switching from 0 to 1 is confirmed by a
    // click at the new volume.
    sound->SetSoundVolume(static_cast<float>(Prefs::SoundStatus()));
    // Silent when the effects were just switched off.
    sound->Play(SoundEffect::Click);
  }
}

void S_SettingsPageHandler::MusicOnOffClick() {
  Prefs::MusicStatus(Prefs::MusicStatus() == 1 ? 0 : 1);
  SetBtnStatus();
  if (SoundManager* sound = SoundManager::Instance.get()) {
    sound->SetMusicVolume(static_cast<float>(Prefs::MusicStatus()));
    sound->Play(SoundEffect::Click);
  }
}

void S_SettingsPageHandler::OnPrivacy() {
  if (AdManager::instance) AdManager::instance->PrivayPolicyClick();
}
