/*
 * Fetches remote switches for the ad types and copies them over the local values. StartUp,
 * AfterInitialize and AfterSignIn run in that order, each skipping its request when the client
 * already has that step done. Failures end in Fail, which leaves the switches alone and records
 * the step in startupState_.
 */
#include "ads/RemoteConfigHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigClient.h"

using engine::Log;
using engine::RemoteConfigClient;

RemoteConfigHandler::RemoteConfigHandler() : client_(std::make_unique<RemoteConfigClient>()) {}
RemoteConfigHandler::~RemoteConfigHandler() = default;

void RemoteConfigHandler::Awake() {
  // A later duplicate removes its whole game object and never starts the client; its OnDestroy
  // leaves Instance alone because that points to the first one.
  if (Instance && Instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  StartUp();
}

void RemoteConfigHandler::OnDestroy() {
  client_->ClearFetchCompleted();
  if (Instance.get() == this) Instance.reset();
}

void RemoteConfigHandler::StartUp() {
  // Without an address there is no service to sign in to: no installation id is made.
  if (!client_->configured()) {
    startupState_ = "not configured";
    Log::Info("remote config: no configuration address is set (remote_config_url); the ad switches keep their "
              "scene values");
    return;
  }
  if (client_->initialized()) {
    AfterInitialize();
    return;
  }
  client_->Initialize([self = engine::Ref<RemoteConfigHandler>(this)](bool ok) {
    if (!self) return;
    if (!ok) return self->Fail("initialize", "the service could not be initialised");
    self->AfterInitialize();
  });
}

void RemoteConfigHandler::AfterInitialize() {
  if (client_->isSignedIn()) {
    AfterSignIn();
    return;
  }
  client_->SignInAnonymously([self = engine::Ref<RemoteConfigHandler>(this)](bool ok) {
    if (!self) return;
    if (!ok) return self->Fail("sign-in", "the anonymous sign-in failed");
    self->AfterSignIn();
  });
}

void RemoteConfigHandler::AfterSignIn() {
  // Set before Fetch is called, so that the result finds its handler however soon it comes.
  client_->SetFetchCompleted([self = engine::Ref<RemoteConfigHandler>(this)](
                                 const RemoteConfigClient::FetchResponse& r) {
    if (!self) return;
    if (r.status == RemoteConfigClient::FetchStatus::Ok) {
      self->ApplyRemoteConfig();
    } else if (r.status == RemoteConfigClient::FetchStatus::NotConfigured) {
      self->startupState_ = "not configured";
      Log::Info("remote config: ", r.error, "; the ad switches keep their scene values");
    } else {
      self->Fail("fetch", r.error);
    }
  });
  client_->Fetch();
}

void RemoteConfigHandler::Fail(const std::string& step, const std::string& why) {
  startupState_ = step + " failed: " + why;
  Log::Warn("remote config: ", step, " failed (", why, "); the ad switches keep their scene values");
}

// A key missing from the fetched values keeps the current one: BannerAd stays true without a
// "BannerAd" key and turns false only when the key says so.
bool RemoteConfigHandler::LoadKeyValue(bool fallback, const std::string& key) const {
  return client_->HasKey(key) ? client_->GetBool(key) : fallback;
}

void RemoteConfigHandler::ApplyRemoteConfig() {
  // Test mode keeps the local switches, yet the handler still counts as initialised below.
  if (!isTestMode) {
    BannerAd = LoadKeyValue(BannerAd, "BannerAd");
    InterstitialAd = LoadKeyValue(InterstitialAd, "InterstitialAd");
    RewardedAd = LoadKeyValue(RewardedAd, "RewardedAd");
    RewardedInterstitialAd = LoadKeyValue(RewardedInterstitialAd, "RewardedInterstitialAd");
    AppOpenAd = LoadKeyValue(AppOpenAd, "AppOpenAd");
    // This key is spelled "MrecAd", unlike the field, and must match the remote side.
    MRECAd = LoadKeyValue(MRECAd, "MrecAd");
  }
  isInitialized = true;
  startupState_ = "applied";
}
