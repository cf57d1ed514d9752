#pragma once
// The in-race settings page: sound and music switches, retry and the privacy
// policy. Opening it stops game time once its entrance has played.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class InGame_SettingsPageHandler : public engine::Component {
 public:
  // The live settings page; the last one created wins.
  static inline engine::Ref<InGame_SettingsPageHandler> Instance;

  // Seconds from opening to the time stop: the entrance has played by then.
  static constexpr float kPauseDelay = 1.8f;
  // Seconds from closing to hiding: the exit plays meanwhile.
  static constexpr float kHideDelay = 0.15f;

  engine::Ref<engine::GameObject> m_MainObj;  // the page
  engine::Ref<engine::GameObject> Sound_On, Sound_Off, Music_On, Music_Off;  // state pictures
  engine::Ref<engine::Text> Text_Sound, Text_Music;  // "ON" or "OFF"

  void Awake() override;

  void Open();
  void Close();

  // ---- buttons
  void SoundOnOffClick();
  void MusicOnOffClick();
  void OnRetryClick();
  void PrivacyClick();

  void SetBtnStatus();
  void Pause();

 private:
  void DisablePage();
};
