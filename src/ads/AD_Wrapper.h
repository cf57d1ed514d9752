#pragma once
// The ad facade the game calls. Every show request passes a gate - the
// device reports some network, the format's remote switch is on, and the ads
// have been started (InitializeADS, called by the consent flow) - and is then
// handed to the controller. A request that fails the gate does nothing: a
// rewarded request's action is not run, so the page that asked gives no
// reward.
#include <functional>
#include <string>

#include "ads/AdNetworkController_Single.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class AD_Wrapper : public engine::Component {
 public:
  // The live facade; empty when there is none.
  static inline engine::Ref<AD_Wrapper> instance;
  // Saved setting: 1 once the first-install analytics event has been sent.
  static constexpr const char* kFirstTimeUserKey = "FirstTimeUser";

  // The ad network has finished starting.
  bool adsInitialized = false;
  // Load an app-open ad at start-up (true).
  bool showAppOpen = true;
  // Low-end device option; nothing reads it.
  bool setSamsungLowEnd = false;
  // Interstitial requests that passed the gate.
  int interstitialCallCount = 0;
  // Show status lines in statusText (false).
  bool isTestMode = false;
  engine::Ref<engine::Text> statusText;
  // The fake loading overlay (inactive until ShowFakeLoading).
  engine::Ref<engine::GameObject> FakeLoading;

  void Awake() override;
  void OnDestroy() override;

  // Starts the ad network through the controller; OnAdsInitialized follows.
  void InitializeADS();
  void OnAdsInitialized();
  // InitializeADS has been called in this run.
  bool adsStarted() const { return adsStarted_; }

  void ShowInterstitial();
  // Shows only when interstitialCallCount is a multiple of 3; no gate.
  void Interstitial_LowEnd();
  // Virtual so that a test can stand in for the ad network.
  virtual void ShowRewarded(std::function<void()> onReward);
  void ShowRewardedInterstitial(std::function<void()> onReward);
  void ShowBanner(AdPosition position, AdSize size);
  void HideBanner();
  // Shows the app-open ad if one has loaded, else the bottom banner.
  // Virtual so that a test can stand in for the ad network.
  virtual void ShowAppOpen();
  void ShowMREC(AdPosition position);
  void HideMREC();
  void DestryMREC();
  void ShowStatus(const std::string& text);
  void ShowFakeLoading(bool showInterOnClose);
  void SetDeviceSettings() {}
  // The launch app-open ad's closing action: starts analytics and sends
  // "App_First_Install" once per device.
  void LoadAnalytics();

 private:
  // Network reachable, the switch on, the ads started; logs why not.
  bool Gate(bool remoteSwitch, const char* format) const;
  AdNetworkController_Single* controller() const { return AdNetworkController_Single::instance.get(); }
  bool adsStarted_ = false;
};
