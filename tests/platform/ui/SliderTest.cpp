#include "UiFixture.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace engine::test {

namespace {

class SliderTest : public UiFixture {
 protected:
  Slider* slider = nullptr;
  std::vector<float> values;
  // A 800-unit track (the fill area is inset by 7 units on each side) centred on the canvas.
  void SetUpSlider(bool interactable) {
    Build([&](Scene&, Transform& canvas) {
      slider = CreateSlider(&canvas, "Volume", Place(Anchor::Center, {0, 0}, {814, 60}),
                            {.minValue = 10, .maxValue = 110, .interactable = interactable})
                   ->GetComponent<Slider>();
    });
    slider->onValueChanged.Add(nullptr, "Changed", [this](float v) { values.push_back(v); });
  }
  // Canvas x of a fraction of the track.
  static float TrackX(float t) { return 540 - 400 + 800 * t; }
};

}  // namespace

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
  SetUpSlider(true);
  DragPixels(Px({TrackX(0.25f), 960}), Px({TrackX(0.75f), 960}), 4, false);
  EXPECT_NEAR(slider->value(), 85, 0.5f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.front(), 35, 0.5f);  // the press itself set the first value
  Input::InjectPointerMove(0, Px({TrackX(1.5f), 960}));
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 110);  // clamped at the end of the range
  Input::InjectPointerUp(0, Px({TrackX(1.5f), 960}));
  Frame();
}

TEST_F(SliderTest, ValueDrivesTheFillAnchors) {
  SetUpSlider(false);
  slider->SetValue(60);
  const auto* fill = static_cast<RectTransform*>(&FindUiPath("UI/Volume/Fill Area/Fill")->transform());
  EXPECT_NEAR(fill->anchorMax().x, 0.5f, 1e-5f);
  slider->SetValue(500);
  EXPECT_FLOAT_EQ(slider->value(), 110);
  EXPECT_NEAR(fill->anchorMax().x, 1.0f, 1e-5f);
  // A longer range keeps the value and shortens the fill.
  slider->maxValue = 210;
  Frame();
  EXPECT_NEAR(fill->anchorMax().x, 0.5f, 1e-5f);
}

TEST_F(SliderTest, AProgressBarNeverTakesThePointer) {
  SetUpSlider(false);
  slider->SetValue(20);
  values.clear();
  Input::InjectPointerDown(0, Px({TrackX(0.9f), 960}));
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);  // the game still steers through the bar
  Input::InjectPointerUp(0, Px({TrackX(0.9f), 960}));
  Frame();
  EXPECT_TRUE(values.empty());
  EXPECT_FLOAT_EQ(slider->value(), 20);
}

}  // namespace engine::test
