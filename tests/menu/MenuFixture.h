#pragma once
// A headless engine with the menu layer over a bare race HUD (no track): the
// scene "Hub" holds the HUD, a sound manager, an ad facade that either
// reports every reward or has no video, and the hub with every page. Saved
// settings in memory; fixed frame time 0.05 s. Taps go through the real
// pointer path at a tagged button's centre, as `tap @Class.Operation` does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ads/AD_Wrapper.h"
#include "menu/UiAddress.h"
#include "menu/S_Mainmenu.h"
#include "menu/UiTag.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LoadingPage.h"
#include "race/RaceHud.h"
#include "race/SoundManager.h"
#include "scenes/HubBuilder.h"

namespace menu_test {

using Prefs = S_PreferenceHandler;

// Stands in for the ad network: reports the reward of every video (or never).
class TestAds : public AD_Wrapper {
 public:
  static inline bool rewards = true;
  static inline int asked = 0;
  void ShowRewarded(std::function<void()> callback) override {
    ++asked;
    if (rewards && callback) callback();
  }
};

class MenuFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;

  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Input::Reset();
    engine::Input::SetScreenSize({1080, 1920});
    engine::Time::SetTimeScale(1);
    LoadingPage::_sSceneToLoad.clear();
    TestAds::rewards = true;
    TestAds::asked = 0;
    engine::Audio::Init(true);
    engine_ = std::make_unique<engine::Engine>();
    engine::Audio::AttachTo(*engine_);
    engine::Input::Install(*engine_);
    engine::Ui::Install(*engine_);
    engine::Tweener::Install(*engine_);
    engine_->scenes().Register("Hub", [](engine::Scene& s) {
      s.CreateObject("SoundManager")->AddComponent<SoundManager>();
      s.CreateObject("Ads")->AddComponent<TestAds>();
      BuildRaceHud(s);
      scenes::BuildHub(s);
    });
    engine_->scenes().Register("LoadingScene", [](engine::Scene& s) { s.CreateObject("Loading"); });
  }
  void TearDown() override {
    engine::Tweener::Clear();
    engine_.reset();
    engine::Audio::Shutdown();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    LoadingPage::_sSceneToLoad.clear();
    engine::Prefs::Close();
  }

  // Opens the hub and lets its entrance play.
  void OpenHub() {
    engine_->scenes().LoadImmediately("Hub");
    Seconds(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

  // Taps the tagged button ("@Class[i].Operation(arg)") as a finger would, then lets the page settle.
  void Tap(const std::string& address, float settle = 0.6f) {
    engine::Vec2 at;
    std::string error;
    ASSERT_TRUE(FindTaggedButton(address, at, error)) << error;
    const engine::Vec2 screen = engine::CanvasToScreen(at);
    engine::Input::InjectPointerDown(0, screen);
    Frames(1);
    engine::Input::InjectPointerUp(0, screen);
    Frames(1);
    Seconds(settle);
  }
  static bool CanTap(const std::string& address) {
    engine::Vec2 at;
    std::string error;
    return FindTaggedButton(address, at, error);
  }
  // The object of a tagged field ("Class[i].field").
  static engine::GameObject* Field(const std::string& address) {
    UiAddress a;
    std::string error;
    if (!UiAddress::Parse(address, a, error)) return nullptr;
    return UiTag::FindField(a.className, a.index, a.member);
  }
  static bool FieldVisible(const std::string& address) {
    engine::GameObject* go = Field(address);
    return go && UiTag::Visible(*go);
  }
  // The text of a tagged text field; "" when there is none.
  static std::string TextOf0(const std::string& address) {
    engine::GameObject* go = Field(address);
    const auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? (t->text == " " ? "" : t->text) : "<no text field " + address + ">";
  }
  std::string activeScene() { return engine_->scenes().GetActiveScene().name(); }
  S_Mainmenu& hub() { return *S_Mainmenu::Instance; }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace menu_test
