#pragma once
// The in-game consent form the consent service shows while no choice is
// stored: a short notice with ACCEPT (personalised ads and analytics both
// allowed) and MANAGE CHOICES, which turns the form to two switches and a
// CONFIRM button. Closing it hands the choices to the consent service, which
// stores them. The form lies over everything but the ads and swallows
// presses; the game behind it goes on.
//
// One form lives on a root canvas of the launch scene and survives scene
// loads; Present reaches it through Instance.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Toggle;
class Scene;
}  // namespace engine

class ConsentForm : public engine::Component {
 public:
  static inline engine::Ref<ConsentForm> Instance;

  // Parts, set by Build.
  engine::Ref<engine::GameObject> Form, Notice, Choices;
  engine::Ref<engine::Toggle> AdsToggle, AnalyticsToggle;

  static ConsentForm* Build(engine::Scene& scene);
  // Shows the form (notice first); false when there is none.
  static bool Present();

  void Awake() override;
  void OnDestroy() override;

  // Button handlers.
  void Accept();
  void Manage();
  void Confirm();

  bool showing() const;

 private:
  void Finish(bool personalisedAds, bool analytics);
};
