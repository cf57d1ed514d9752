#pragma once
// The quit prompt, opened by the device's back key (Escape). A back press
// first goes to the topmost open screen that closes on back (BackKey) and to
// a full-screen ad; only when none takes it does the prompt open (or close,
// when it is open). Opening shows the ad panel (landscape or portrait) when
// the feed's exit-ad picture is present, else the plain panel, and pauses the
// game unless it was paused already; closing restores exactly that. Yes
// ends the game cleanly (saved settings committed).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

class ExitPopUp : public engine::Component {
 public:
  static inline engine::Ref<ExitPopUp> instance;

  engine::Ref<engine::GameObject> PopUp_Ad_Landscape;
  engine::Ref<engine::GameObject> PopUp_Ad_Portrait;
  engine::Ref<engine::GameObject> PopUp_NoAd;
  engine::Ref<engine::Image> ExitAdImg_L;
  engine::Ref<engine::Image> ExitAdImg_P;
  // The prompt is open.
  bool isNativeExitOpened = false;
  // The game was paused already when the prompt opened.
  bool IsTimeScalezeroAlready = false;

  // Builds the prompt on its own persistent canvas.
  static ExitPopUp* Build(engine::Scene& scene);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The back key went down.
  void BackPressed();
  void Open();
  void NoClick();
  void YesClick();
  void ExitAdClick();
  void SetExitAdTexture();

 private:
  void HidePanels();
  void ClosePrompt();
};
