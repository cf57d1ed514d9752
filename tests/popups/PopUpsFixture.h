#pragma once
// The launch scene's ad objects and pop-ups on a headless engine (see
// AdsFixture), a device clock the test sets, and a rewarded video that pays
// at once (or not at all) in place of the simulated network.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../ads/AdsFixture.h"
#include "menu/UiTag.h"
#include "platform/ui/Button.h"
#include "platform/services/Notifications.h"
#include "platform/ui/Text.h"
#include "popups/DateController.h"
#include "popups/GiftBoxPopUp.h"
#include "popups/NotificationHandler.h"
#include "profile/S_PreferenceHandler.h"
#include "scenes/PopUpObjects.h"

namespace popups_test {

using engine::GameObject;

// A folder of its own for the test, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& prefix) {
    path = std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

// Rewarded videos watched to the end (pays) or closed early (does not).
class InstantRewards : public AD_Wrapper {
 public:
  static inline bool pays = true;
  static inline int asked = 0;
  void ShowRewarded(std::function<void()> onReward) override {
    ++asked;
    if (pays && onReward) onReward();
  }
};

class PopUpsFixture : public ads_test::AdsFixture {
 protected:
  static inline DateTime clockNow;

  void SetUp() override {
    AdsFixture::SetUp();
    engine::ServiceSettings::Set("ads_network", "off");
    clockNow = DateTime::FromCivil(2026, 6, 15, 12, 0, 0, DateTimeKind::Local);
    DateController::clock = [] { return clockNow; };
    NotificationHandler::now = [] { return static_cast<long long>(clockNow.ToUnixSeconds()); };
    engine::Notifications::Open("");
    engine::UrlOpener::Reset();
    InstantRewards::pays = true;
    InstantRewards::asked = 0;
    GiftBoxPopUp::draw = nullptr;
  }
  void TearDown() override {
    DateController::clock = &DateTime::Now;
    NotificationHandler::now = nullptr;
    GiftBoxPopUp::draw = nullptr;
    AdsFixture::TearDown();
  }

  // The launch scene with pop-ups; `fakeAds` puts InstantRewards in place of the ad facade.
  void LaunchPopUps(bool fakeAds = true) {
    InstantRewards* fake = nullptr;
    Launch([fakeAds, &fake](engine::Scene& s) {
      scenes::BuildPopUpObjects(s);
      if (!fakeAds) return;
      GameObject* go = s.CreateObject("FakeAds");
      fake = go->AddComponent<InstantRewards>();
      engine::Engine::Get().scenes().DontDestroyOnLoad(go);
    });
    if (fake) AD_Wrapper::instance = fake;
    Frames(2);
  }

  static void SavedAgo(const char* key, TimeSpan ago) {
    engine::Prefs::SetString(key, (clockNow - ago).ToBinaryText());
  }
  static TimeSpan Minutes(double m) { return TimeSpan::FromSeconds(m * 60); }
  static TimeSpan Hours(double h) { return TimeSpan::FromSeconds(h * 3600); }

  // A button's text, or "" when it has none.
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : ""; }
  static int Coins() { return S_PreferenceHandler::Coins(); }
  static std::string Toast();
};

inline std::string PopUpsFixture::Toast() {
  for (UiTag* t : UiTag::All()) {
    if (t->kind == UiTag::Kind::Toast && t->className == "ToastHandler" && t->gameObject().activeInHierarchy()) {
      const auto* text = t->gameObject().GetComponentInChildren<engine::Text>();
      return text ? text->text : "";
    }
  }
  return "";
}

}  // namespace popups_test
