#pragma once
// Draws what the ad network shows, over everything else of the game:
//  - a full-screen ad (interstitial, rewarded, rewarded interstitial,
//    app-open) as a panel with a countdown and a close button. The game's
//    time scale is 0 while it shows and is given back as it was when it
//    closes. An interstitial or app-open ad can be closed once its countdown
//    is over; a rewarded format can be skipped at any time, but pays only
//    when its countdown ran out before the close. The back key closes the ad
//    once the countdown is over.
//  - the banner and the medium rectangle as strips that follow the ad
//    controller's views. They never take presses: the game under them plays
//    on as before.
//
// One overlay lives on a root canvas of the launch scene and survives scene
// loads; Present reaches it through Instance.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class FullScreenAd;
class GameObject;
class Text;
class Button;
class Scene;
}  // namespace engine

class UiTag;

class AdOverlay : public engine::Component {
 public:
  static inline engine::Ref<AdOverlay> Instance;

  // Parts, set by Build.
  engine::Ref<engine::GameObject> FullScreen, Banner, Mrec;
  engine::Ref<engine::Text> FormatTxt, CountdownTxt, CloseLabel;
  engine::Ref<engine::Button> CloseBtn;
  // The automation tag of FullScreen.
  engine::Ref<UiTag> PageTag;

  // Builds the overlay's canvas (a root object of the scene, kept across loads).
  static AdOverlay* Build(engine::Scene& scene);
  // Shows a full-screen ad; false when there is no overlay or one is showing.
  static bool Present(std::shared_ptr<engine::FullScreenAd> ad);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The close button's handler.
  void Close();

  // "AdOverlay:<format>" while a full-screen ad shows, else "".
  std::string ShownName() const;
  bool showing() const { return static_cast<bool>(ad_); }
  // Seconds of countdown left (0 once it is over).
  float secondsLeft() const { return secondsLeft_; }

 private:
  void Show(std::shared_ptr<engine::FullScreenAd> ad);
  void UpdateCountdown();
  void UpdateStrips();
  bool Skippable() const;

  std::shared_ptr<engine::FullScreenAd> ad_;
  float secondsLeft_ = 0;
  float timeScaleBefore_ = 1;
};
