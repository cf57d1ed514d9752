#pragma once
// The profile page: the player types a name (4 characters or more) and picks
// an avatar picture. Confirming stores both in the saved profile.
//
// Object paths (BuildProfilePage under a canvas): ProfilePage/Panel/Avatar,
// ProfilePage/Panel/Avatars/Btn_Avatar_0 .. _7, ProfilePage/Panel/InputField,
// ProfilePage/Panel/Btn_Start.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Transform;
}  // namespace engine

class Profile : public engine::Component {
 public:
  // Fewest characters (code points) a name may have.
  static constexpr int kMinNameLength = 4;
  // Seconds from the slide-out to hiding the page.
  static constexpr float kHideDelay = 0.1f;

  // The first profile page enabled.
  static inline engine::Ref<Profile> Instance;

  engine::Ref<engine::GameObject> m_MainObj;     // the page
  engine::Ref<engine::Image> im_Avatar;          // preview of the chosen picture
  std::vector<std::string> spr_Avatars;          // avatar sprite names, by index
  engine::Ref<engine::InputField> _inputfield;   // the name
  engine::Ref<engine::Button> Btn_Start;         // confirm

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Open();
  void Close();
  void DisablePage();

  // ---- buttons
  void OnSelectAvatar(int index);
  void StartClick();

  // The typed name can be confirmed.
  bool NameIsLongEnough() const;

 private:
  void PlayClick();
};

// Builds the hidden page under `parent` (a canvas) with eight avatars
// "avatar_0" .. "avatar_7"; returns its controller.
Profile* BuildProfilePage(engine::Transform& parent);
