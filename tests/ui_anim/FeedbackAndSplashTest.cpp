/*
 * Checks time-driven text, press feedback and the splash bar by counting 0.05 s frames up to the
 * one where each visible change is due. Objects are made through Build and removed at the end of
 * each looped case, so cases do not mix. The splash tests also cover the hand-over to the ad
 * facade, which is reached through the static AD_Wrapper::instance; one test registers a counting
 * subclass there and the other needs it to be empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AD_Wrapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui_anim/ButtonClickEffect.h"
#include "ui_anim/ImageFillController.h"
#include "ui_anim/TypeWriter.h"
#include "ui_anim/UIButtonClickAnimation.h"
#include "UiAnimFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kTolerance = 1e-4f;

using FeedbackAndSplashTest = ui_anim_test::UiAnimFixture;

// Stands in for the ad network: remembers the app-open requests.
class RecordingAds : public AD_Wrapper {
 public:
  // Only counts and does not call the base class, so a test can tell one request from two without
  // starting an ad.
  void ShowAppOpen() override { ++appOpenRequests; }
  int appOpenRequests = 0;
};

}  // namespace

TEST_F(FeedbackAndSplashTest, TypeWriterTypesOneCharacterPerEighthOfASecondAfterHalfASecond) {
  struct Case {
    std::string display;
    int frames;  // of 0.05 s after creation
    std::string shown;
  };
  // The first character is due at 0.5 s, frame 10, and the second at 0.625 s, which falls between
  // frames 12 and 13. The last case is a two-byte UTF-8 character, which has to appear whole and
  // not as a lone first byte.
  const Case cases[] = {
      {"", 40, ""},         {"Hi", 9, ""},       {"Hi", 10, "H"},      {"Hi", 12, "H"},
      {"Hi", 13, "Hi"},     {"Hi", 40, "Hi"},    {"\xC3\x84!", 10, "\xC3\x84"},
  };
  for (const Case& c : cases) {
    engine::Text* text = nullptr;
    GameObject* go = Build([&] {
      GameObject* g = UiObject(canvas(), "Line");
      text = g->AddComponent<engine::Text>();
      // Starts non-empty so that the clearing at creation can be seen.
      text->text = "placeholder";
      g->AddComponent<TypeWriter>()->DisplayText = c.display;
      return g;
    });
    EXPECT_EQ(text->text, "") << "cleared at creation";
    Frames(c.frames);
    EXPECT_EQ(text->text, c.shown) << "'" << c.display << "' after " << c.frames << " frames";
    engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(FeedbackAndSplashTest, PressSqueezesAndBouncesBack) {
  struct Case {
    const char* name;
    bool onParent;  // ButtonClickEffect on a child, acting on the button
  };
  for (const Case c : {Case{"ButtonClickEffect", true}, Case{"UIButtonClickAnimation", false}}) {
    engine::Button* button = nullptr;
    GameObject* root = Build([&] {
      GameObject* b = UiObject(canvas(), "Button");
      button = b->AddComponent<engine::Button>();
      // The effect sits on the label, yet the scale is read from the button, its parent.
      if (c.onParent) UiObject(&b->transform(), "Label")->AddComponent<ButtonClickEffect>();
      else b->AddComponent<UIButtonClickAnimation>();
      return b;
    });
    Frames(1);  // Start hooks the button
    button->OnPointerDown({});
    Frames(2);
    EXPECT_NEAR(root->transform().localScale().x, 0.9f, kTolerance) << c.name << " squeezed after 0.1 s";
    EXPECT_NEAR(root->transform().localScale().z, 0.9f, kTolerance) << c.name;
    Frames(5);
    // The button is still held down here, so the bounce back must not wait for the release.
    EXPECT_EQ(root->transform().localScale(), Vec3(1, 1, 1)) << c.name << " back after 0.35 s";
    button->OnPointerUp({});
    Frames(3);
    EXPECT_EQ(root->transform().localScale(), Vec3(1, 1, 1)) << c.name << " release does nothing";
    engine::Destroy(root);
    Frames(1);
  }
}

TEST_F(FeedbackAndSplashTest, SplashBarFillsHidesAndAsksForTheAppOpenAdEachTimeItRuns) {
  auto* ads = Build([&] {
    GameObject* g = scene().CreateObject("Ads");
    g->AddComponent<RecordingAds>();
    return g;
  })->GetComponent<RecordingAds>();
  // Ends the test if another object holds the instance, because the counts below would then watch
  // the wrong one.
  ASSERT_EQ(AD_Wrapper::instance.get(), ads);

  engine::Slider* bar = nullptr;
  GameObject* splash = Build([&] {
    GameObject* g = engine::CreateSlider(canvas(), "Splash", {});
    bar = g->GetComponent<engine::Slider>();
    // A non-zero value, so the reset to empty is visible.
    bar->SetValue(0.7f);
    g->AddComponent<ImageFillController>()->fillSlider = bar;
    return g;
  });
  auto* fill = splash->GetComponent<ImageFillController>();
  EXPECT_EQ(bar->value(), 0.0f);
  // A fill takes 40 frames, 2 s: 20 frames give 0.5, frame 39 is still showing, and frame 40 hides
  // the splash and sends the request. The request count goes from 0 to 1 in the first run and from
  // 1 to 2 in the second.
  for (int run = 1; run <= 2; ++run) {
    Frames(20);
    EXPECT_NEAR(bar->value(), 0.5f, kTolerance) << "run " << run << " half way";
    Frames(19);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_EQ(ads->appOpenRequests, run - 1);
    Frames(1);
    EXPECT_FALSE(splash->activeSelf()) << "run " << run;
    EXPECT_FALSE(fill->isFilling);
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(ads->appOpenRequests, run);
    Frames(5);
    EXPECT_EQ(ads->appOpenRequests, run) << "asked once per fill";
    // Reactivating is what starts the next fill, so the second pass of the loop depends on this
    // line.
    splash->SetActive(true);
    EXPECT_EQ(bar->value(), 0.0f) << "restarts from empty";
  }
}

TEST_F(FeedbackAndSplashTest, SplashBarWithoutAnAdFacadeStillFinishes) {
  // Precondition: no ad object from an earlier test may still be registered, or the missing-facade
  // path would not be exercised.
  ASSERT_FALSE(AD_Wrapper::instance);
  GameObject* splash = Build([&] {
    GameObject* g = engine::CreateSlider(canvas(), "Splash", {});
    auto* fill = g->AddComponent<ImageFillController>();
    fill->fillSlider = g->GetComponent<engine::Slider>();
    // With no filling time, a single frame must already bring the bar to exactly 1 and hide the
    // splash.
    fill->fillingTime = 0;
    return g;
  });
  Frames(1);
  EXPECT_FALSE(splash->activeSelf());
  EXPECT_EQ(splash->GetComponent<engine::Slider>()->value(), 1.0f);
}
