#pragma once
// The menu's settings page: sound effects and music switched on and off
// (stored in the profile, applied at once as the players' volumes) and the
// privacy policy.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class S_SettingsPageHandler : public engine::Component {
 public:
  static inline engine::Ref<S_SettingsPageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  engine::Ref<engine::GameObject> Sound_On, Sound_Off, Music_On, Music_Off;
  engine::Ref<engine::Text> Text_Sound, Text_Music;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void SetBtnStatus();
  void SoundOnOffClick();
  void MusicOnOffClick();
  void OnPrivacy();
};
