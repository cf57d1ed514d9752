/*
 * Runs the in-race settings page. Open and Close each schedule a delayed step by name, Pause and
 * DisablePage, and each first cancels the step the other may have left pending, so the last
 * request wins when they follow quickly. The audio switches save the new status, redraw the
 * pictures from the saved values and then set the live volume.
 */
#include "race/InGame_SettingsPageHandler.h"

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"
#include "race/UImanager.h"
#include "ui_anim/PageAnimHandler.h"

using engine::GameObject;
using Prefs = S_PreferenceHandler;

namespace {

void Report(AdManager::PageType page) {
  if (AdManager::instance) AdManager::instance->RunActions(page, 1, 0);
}

// Status 1 shows the on picture and "ON"; anything else the off picture and "OFF".
void ShowSwitch(int status, GameObject* on, GameObject* off, engine::Text* label) {
  const bool isOn = status == 1;
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
  if (label) label->text = isOn ? "ON" : "OFF";
}

// Null for an empty page or one without the handler; the page then opens and closes without an
// animation.
PageAnimHandler* AnimOf(GameObject* page) { return page ? page->GetComponent<PageAnimHandler>() : nullptr; }

}  // namespace

void InGame_SettingsPageHandler::Awake() {
  Instance = this;
  SetBtnStatus();
}

void InGame_SettingsPageHandler::Open() {
  // A hide left over from a Close less than 0.15 s ago would switch the reopened page off again.
  CancelInvoke("DisablePage");
  if (m_MainObj) m_MainObj->SetActive(true);
  if (PageAnimHandler* anim = AnimOf(m_MainObj.get())) anim->Call_TweenIn();
  Invoke("Pause", kPauseDelay, [this] { Pause(); });
  Report(AdManager::PageType::Settings);
}

void InGame_SettingsPageHandler::Close() {
  // A page closed before its time stop must not stop the game afterwards;
  // the HUD's pause overlay may be this same page.
  CancelInvoke("Pause");
  if (UImanager::Instance) UImanager::Instance->CancelInvoke("PauseGame");
  // Invoke counts game time, so the clock has to run again for the delayed hide below to happen.
  engine::Time::SetTimeScale(1);
  if (PageAnimHandler* anim = AnimOf(m_MainObj.get())) anim->Call_TweenOut();
  Invoke("DisablePage", kHideDelay, [this] { DisablePage(); });
  Report(AdManager::PageType::InGame);
}

// ---- buttons ----------------------------------------------------------------------

void InGame_SettingsPageHandler::SoundOnOffClick() {
  // Any saved value other than 1 counts as off, here and in ShowSwitch, so the first click on such
  // a value switches the sound on.
  const int status = Prefs::SoundStatus() == 1 ? 0 : 1;
  Prefs::SoundStatus(status);
  SetBtnStatus();
  if (SoundManager::Instance) SoundManager::Instance->SetSoundVolume(static_cast<float>(status));
  // Played after the volume change, so the click already follows the new setting.
  SoundManager::Play(SoundEffect::Click);
}

void InGame_SettingsPageHandler::MusicOnOffClick() {
  const int status = Prefs::MusicStatus() == 1 ? 0 : 1;
  Prefs::MusicStatus(status);
  SetBtnStatus();
  if (SoundManager::Instance) SoundManager::Instance->SetMusicVolume(static_cast<float>(status));
  SoundManager::Play(SoundEffect::Click);
}

void InGame_SettingsPageHandler::OnRetryClick() {
  SoundManager::Play(SoundEffect::Click);
  // Close comes before the reload because it sets the time scale back to 1 and cancels the pending
  // pauses.
  Close();
  auto& scenes = engine::Engine::Get().scenes();
  scenes.LoadScene(scenes.GetActiveScene().name());
}

void InGame_SettingsPageHandler::PrivacyClick() {
  SoundManager::Play(SoundEffect::Click);
  if (AdManager::instance) AdManager::instance->PrivayPolicyClick();
}

// ---- helpers ------------------------------------------------------------------------

void InGame_SettingsPageHandler::SetBtnStatus() {
  ShowSwitch(Prefs::SoundStatus(), Sound_On.get(), Sound_Off.get(), Text_Sound.get());
  ShowSwitch(Prefs::MusicStatus(), Music_On.get(), Music_Off.get(), Text_Music.get());
}

void InGame_SettingsPageHandler::Pause() { engine::Time::SetTimeScale(0); }

void InGame_SettingsPageHandler::DisablePage() {
  if (m_MainObj) m_MainObj->SetActive(false);
}
