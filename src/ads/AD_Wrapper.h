#pragma once
// The ad facade the game calls. Stand-in until the ad network adapter is
// built: it publishes the live facade and takes the app-open request, which
// reaches no ad network yet.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AD_Wrapper : public engine::Component {
 public:
  // The live facade; empty when there is none.
  static inline engine::Ref<AD_Wrapper> instance;

  void Awake() override { instance = this; }

  // Shows the app-open ad if one has loaded. Virtual so that a test can
  // stand in for the ad network.
  virtual void ShowAppOpen() {}
  // Shows a rewarded video; `callback` runs only when the network reports the
  // reward. The stand-in has no video to show, so it never runs.
  virtual void ShowRewarded(std::function<void()> callback) {}
};
