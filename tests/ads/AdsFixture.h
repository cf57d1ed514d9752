#pragma once
// A headless engine with the launch scene's ad objects (ad policy manager,
// facade, controller, remote switches, consent flow, overlay and form), the
// main-thread queue hooked in, settings in memory, the network reported up,
// a simulated ad network that fills every load after 0.5 s with ads of 2 s,
// and a frame time of 1/60 s.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <functional>
#include <memory>
#include <string>

#include "ads/AD_Wrapper.h"
#include "ads/AdManager.h"
#include "ads/AdNetworkController_Single.h"
#include "ads/AdOverlay.h"
#include "ads/ConsentForm.h"
#include "ads/FakeLoading.h"
#include "ads/GDPRAndATT.h"
#include "ads/RemoteConfigHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "scenes/AdObjects.h"

namespace ads_test {

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    engine::ServiceSettings::Clear();
    engine::ServiceSettings::Set("network", "on");
    engine::ServiceSettings::Set("ads_network", "on");
    engine::ServiceSettings::Set("ads_fill", "1");
    engine::ServiceSettings::Set("ads_latency", "0.5");
    engine::ServiceSettings::Set("ads_video_seconds", "2");
    engine::Prefs::OpenInMemory();
    engine::Analytics::Reset();
    NewEngine();
  }

  void TearDown() override {
    engine_.reset();
    engine::Http::Shutdown();
    engine::MainThreadQueue::Clear();
    engine::Tweener::Clear();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    engine::ServiceSettings::Clear();
    engine::Prefs::Close();
  }

  // A fresh engine on the same saved settings: the next launch of the game.
  void NewEngine() {
    engine_.reset();
    engine::MainThreadQueue::Clear();
    engine::Tweener::Clear();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    engine_ = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine_);
    engine::MainThreadQueue::Install(*engine_);
    engine::Ui::Install(*engine_);
    engine::Tweener::Install(*engine_);
  }

  // The launch scene with the ad objects, and `extra` built beside them.
  void Launch(std::function<void(engine::Scene&)> extra = {}) {
    engine_->scenes().Register("Launch", [extra](engine::Scene& s) {
      scenes::BuildAdObjects(s);
      if (extra) extra(s);
    });
    engine_->scenes().LoadImmediately("Launch");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }
  // Frames until pred holds, at most `seconds`; true when it held.
  bool Until(const std::function<bool()>& pred, float seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (pred()) return true;
      engine_->Frame(kDt);
    }
    return pred();
  }

  // Frames until pred holds, for at most `seconds` of real time: for answers
  // from outside the game (a web server), which take real time.
  bool UntilReal(const std::function<bool()>& pred, double seconds = 10) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < giveUp) {
      if (pred()) return true;
      engine_->Frame(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
  }

  static AD_Wrapper& ads() { return *AD_Wrapper::instance; }
  static AdNetworkController_Single& controller() { return *AdNetworkController_Single::instance; }
  static AdManager& manager() { return *AdManager::instance; }
  static AdOverlay& overlay() { return *AdOverlay::Instance; }
  static Ad_Configs& configs() { return *AdManager::instance->M_Ad_Configs; }

  // Starts the ads as the consent flow would and lets the first loads arrive.
  void StartAds() {
    ads().InitializeADS();
    Seconds(1);
  }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace ads_test
