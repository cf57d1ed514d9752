#pragma once
// Six on/off switches, one per ad format, fetched once per launch from the
// remote configuration service after an anonymous sign-in. The ad adapter
// reads the switch fields at every show request; until a fetch has been
// applied they hold the values set on the handler's scene object.
//
// The start-up (begun when the handler is created) runs: initialize the
// service, sign in, subscribe ApplyRemoteConfig, fetch. Each step's
// continuation runs on the main thread; a failed step ends the start-up with
// one log line, the switches keep their values and isInitialized stays false.
// Without a configuration address (remote_config_url empty) there is no
// service: the start-up ends at once, before the sign-in.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class RemoteConfigClient;
}

class RemoteConfigHandler : public engine::Component {
 public:
  // The live handler (the first one created; a later one destroys its object).
  static inline engine::Ref<RemoteConfigHandler> Instance;

  bool BannerAd = true;
  bool InterstitialAd = true;
  bool RewardedAd = true;
  bool RewardedInterstitialAd = true;
  bool AppOpenAd = true;
  bool MRECAd = true;
  // True: keep the scene-set switch values and ignore the fetched ones.
  bool isTestMode = false;
  // A fetch has been applied.
  bool isInitialized = false;

  RemoteConfigHandler();
  ~RemoteConfigHandler() override;

  void Awake() override;
  void OnDestroy() override;

  bool CanShowBannerAd() const { return BannerAd; }
  bool CanShowInterstitialAd() const { return InterstitialAd; }
  bool CanShowRewardedAd() const { return RewardedAd; }
  bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
  bool CanShowMRECAd() const { return MRECAd; }
  bool CanShowAppOpenAd() const { return AppOpenAd; }

  // The fetched boolean for key when the configuration has it, else fallback.
  bool LoadKeyValue(bool fallback, const std::string& key) const;
  // The fetch-completed handler: unless isTestMode, each switch follows its
  // key; then isInitialized.
  void ApplyRemoteConfig();

  // The start-up's last outcome, for `print ads` and tests: "running",
  // "applied", or the step that ended it with the reason.
  const std::string& startupState() const { return startupState_; }
  engine::RemoteConfigClient& client() { return *client_; }

 private:
  void StartUp();
  void AfterInitialize();
  void AfterSignIn();
  void Fail(const std::string& step, const std::string& why);

  std::unique_ptr<engine::RemoteConfigClient> client_;
  std::string startupState_ = "running";
};
