/*
 * Drives a scroll view with injected fingers and stepped frames, and checks where its content ends
 * up. Each test builds its view inside the fixture's Build callback, then drags, taps or sets the
 * content position, and reads the offset back. The offset is 0 at the top and grows as the finger
 * moves up. Movement after release happens only while frames are stepped, so tests that expect
 * settling run many frames at 60 per second.
 */
#include "UiFixture.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace engine::test {

namespace {

// A 1000-unit tall view centred on the canvas over 3000 units of content:
// the content can scroll from 0 to 2000.
class ScrollRectTest : public UiFixture {
 protected:
  // Both pointers belong to the engine of the current build. They dangle after TearDown, so a test
  // that restarts the engine must build again before using them.
  ScrollRect* scroll = nullptr;
  GameObject* item = nullptr;
  void SetUpView(ScrollMovement movement) {
    Build([&](Scene&, Transform& canvas) {
      GameObject* view = CreateScrollView(&canvas, "List", Place(Anchor::Center, {0, 0}, {800, 1000}),
                                          {.contentLength = 3000, .movement = movement});
      scroll = view->GetComponent<ScrollRect>();
      // The lookup runs while the scene is still being built, so it depends on FindUiPath seeing
      // objects before the load has finished.
      item = CreateButton(&FindUiPath("UI/List/Viewport/Content")->transform(), "Item",
                          Place(Anchor::Top, {0, -250}, {600, 200}));
    });
  }
  float Y() const { return scroll->contentPosition().y; }
  // Finger moved from the view's centre by dy canvas units (up is positive).
  void DragBy(float dy, int steps = 6) { DragPixels(Px({540, 960}), Px({540, 960 + dy}), steps); }
};

}  // namespace

TEST_F(ScrollRectTest, ClampedContentStaysInsideTheView) {
  SetUpView(ScrollMovement::Clamped);
  // Without this the release speed would carry the content on, and the exact distances below would
  // not hold.
  scroll->inertia = false;
  DragBy(400);
  EXPECT_NEAR(Y(), 400, 1);
  // Six drags ask for 4200 more units, far beyond the 1600 left, so the content has to stop at
  // 3000 - 1000 = 2000.
  for (int i = 0; i < 6; ++i) DragBy(700);
  EXPECT_NEAR(Y(), 2000, 0.01f);
  DragBy(-900);
  EXPECT_NEAR(Y(), 1100, 1);
  for (int i = 0; i < 3; ++i) DragBy(-800);
  EXPECT_NEAR(Y(), 0, 0.01f);
}

TEST_F(ScrollRectTest, ElasticContentGivesAndSpringsBack) {
  SetUpView(ScrollMovement::Elastic);
  // The finger stays down, so the stretched position can be read before the spring starts to pull
  // it back.
  DragPixels(Px({540, 960}), Px({540, 960 - 400}), 6, false);
  EXPECT_LT(Y(), -1);    // pulled past the top ...
  EXPECT_GT(Y(), -400);  // ... against resistance
  Input::InjectPointerUp(0, Px({540, 560}));
  Frame(90);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ContentPositionIsTheScrollOffset) {
  struct Case {
    ScrollMovement movement;
    float set;
    float settled;
  };
  const Case cases[] = {
      {ScrollMovement::Clamped, 725, 725},
      {ScrollMovement::Clamped, 2725, 2000},
      {ScrollMovement::Elastic, 1110, 1110},
      {ScrollMovement::Elastic, 2520, 2000},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh engine per case
    SetUp();
    SetUpView(c.movement);
    scroll->SetContentPosition({0, c.set});
    // The setter stores even an out-of-range offset as given. Only the following frames bring 2725
    // or 2520 back to 2000, while offsets within the range stay put.
    EXPECT_FLOAT_EQ(Y(), c.set);
    Frame(120);
    EXPECT_NEAR(Y(), c.settled, 0.5f) << "set " << c.set;
  }
}

TEST_F(ScrollRectTest, AFlickKeepsScrollingAndComesToRest) {
  SetUpView(ScrollMovement::Clamped);
  // Three steps of 100 units make a fast release, about 6000 units per second.
  DragBy(300, 3);
  const float released = Y();
  Frame(10);
  EXPECT_GT(Y(), released + 10);
  Frame(600);
  // The comparison is exact, so the speed must end at zero and not merely fade towards it.
  EXPECT_EQ(scroll->velocity(), Vec2(0));
}

TEST_F(ScrollRectTest, DraggingAListItemScrollsInsteadOfClicking) {
  SetUpView(ScrollMovement::Clamped);
  int clicks = 0;
  item->GetComponent<Button>()->onClick.Add(nullptr, "Count", [&] { ++clicks; });
  const Vec2 at = UiCenterOnScreen(item);
  // Subtracting the mapped origin turns 200 canvas units into a pixel distance, free of any offset
  // in the mapping; the start point is already in pixels.
  DragPixels(at, at + Px({0, 200}) - Px({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(Y(), 100);
  scroll->SetContentPosition({0, 0});
  Frame();
  // A plain tap must still count, which shows that the zero above came from the drag and not from
  // a dead listener.
  TapPath("UI/List/Viewport/Content/Item");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfTheViewAreNotHit) {
  SetUpView(ScrollMovement::Clamped);
  int clicks = 0;
  item->GetComponent<Button>()->onClick.Add(nullptr, "Count", [&] { ++clicks; });
  // The item's centre starts 350 units below the view's top, at canvas y 1460 - 350 = 1110.
  // Scrolled by 600 it is at 1710: outside the view but still on the 1920-unit screen, so only
  // clipping can stop the tap.
  scroll->SetContentPosition({0, 600});  // the item now sits above the view's top edge
  Frame();
  TapPixels(UiCenterOnScreen(item));
  EXPECT_EQ(clicks, 0);
}

// A page whose panel grows from nothing (a scale-from tween from 0): the
// list inside it must come out where it was, at every scroll position.
TEST_F(ScrollRectTest, AListInAPanelGrownFromNothingKeepsItsPlace) {
  const ScrollMovement movements[] = {ScrollMovement::Clamped, ScrollMovement::Elastic};
  for (ScrollMovement movement : movements) {
    TearDown();
    SetUp();
    Transform* panel = nullptr;
    Build([&](Scene&, Transform& canvas) {
      panel = &CreateUiObject(&canvas, "Panel", Place(Anchor::Center, {0, 0}, {1080, 1920}))->transform();
      GameObject* view = CreateScrollView(panel, "List", Place(Anchor::Center, {0, 0}, {800, 1000}),
                                          {.contentLength = 3000, .movement = movement});
      scroll = view->GetComponent<ScrollRect>();
    });
    // 725 lies well inside the range, so neither clamping nor the spring has a reason to move it.
    scroll->SetContentPosition({0, 725});
    // At zero scale a conversion into the panel's space has no inverse. A non-finite offset
    // produced here would survive later arithmetic, hence the check at each step of the growth.
    panel->SetLocalScale({0, 0, 1});
    Frame(5);
    for (int step = 1; step <= 10; ++step) {
      panel->SetLocalScale({step / 10.0f, step / 10.0f, 1});
      Frame();
      ASSERT_TRUE(std::isfinite(Y())) << "scale " << step / 10.0f;
    }
    Frame(120);
    EXPECT_NEAR(Y(), 725, 0.5f);
  }
}

}  // namespace engine::test
