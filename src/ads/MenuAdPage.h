#pragma once
// The full-screen promotion of the feed, shown once per run on the first
// visit of the main menu after its picture arrived (the ad manager decides).
// Open waits AdManager::menuAdDelay seconds of game time, then shows the
// page: the picture fades in over 1 s (real time, also while paused) and the
// close button pops in with a spring 2.5 s later. The picture is a button
// that opens MenuAdLinkTo; closing reports the menu to the ad policy again.
// The back key closes the page while it is up.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Button;
class Scene;
}  // namespace engine

class MenuAdPage : public engine::Component {
 public:
  static inline engine::Ref<MenuAdPage> instance;

  // The page that shows and hides.
  engine::Ref<engine::GameObject> Page;
  engine::Ref<engine::Image> MenuAdImg;
  engine::Ref<engine::Button> CloseBtn;

  // Builds the page on its own persistent canvas.
  static MenuAdPage* Build(engine::Scene& scene);

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void ForceClose();
  void MenuAdClick();
  // The reader sets the picture itself (ShowPicture); kept for the pages that call it.
  void SetMenuAdTexture() {}
  // Puts a registered picture into the image.
  void ShowPicture(const std::string& pictureName);

  bool isOpen() const;

 private:
  void ShowPage();
  int backKey_ = 0;
};
