/*
 * Injects pointer events into a built UI and checks which button is clicked and whether the game
 * still sees the touch. Each test builds a canvas, attaches click handlers, then presses and
 * releases with a frame in between so that the event system can react. Positions are given around
 * (540, 960), where centred elements lie. ClickCounter is a component so that handlers can have an
 * owner; the tests that compare several cases count in local variables instead and restart the
 * fixture for each case.
 */
#include "UiFixture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace engine::test {

namespace {

// Counts the clicks of the button it is given; the handler belongs to it.
struct ClickCounter : Component {
  int clicks = 0;
  void Listen(GameObject* button) {
    // Passing this as the owner ties the handler to the component's life; the lambda would
    // otherwise be left with a dead pointer. The object must have a Button.
    button->GetComponent<Button>()->onClick.Add(this, "Count", [this] { ++clicks; });
  }
};

class EventSystemTest : public UiFixture {
 protected:
  // Null until BuildWith has run; tests that call Build directly must not use it.
  ClickCounter* counter = nullptr;
  void BuildWith(const std::function<void(Scene&, Transform&)>& more) {
    Build([&](Scene& s, Transform& canvas) {
      counter = s.CreateObject("Counter")->AddComponent<ClickCounter>();
      more(s, canvas);
    });
  }
  int TouchesSeenByGameWhilePressed(Vec2 px) {
    Input::InjectPointerDown(0, px);
    Frame();
    // Read while the finger is still down: 0 means that the UI claimed the press, 1 that it
    // reached the game.
    const int seen = Input::touchCount();
    Input::InjectPointerUp(0, px);
    // Lets the release be handled, so that the next press starts from a clean state.
    Frame();
    return seen;
  }
};

}  // namespace

TEST_F(EventSystemTest, TapOnAButtonByPathRunsItsHandlerOnce) {
  BuildWith([&](Scene&, Transform& canvas) {
    GameObject* panel = CreatePanel(&canvas, "Panel", Place(Anchor::Center, {0, 0}, {800, 600}));
    CreateButton(&panel->transform(), "Play", Place(Anchor::Bottom, {0, 60}, {400, 160}), {.label = "PLAY"});
  });
  counter->Listen(FindUiPath("UI/Panel/Play"));
  TapPath("UI/Panel/Play");
  // Extra frames, to show that the click is not repeated once the finger is up.
  Frame(10);
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, APressOnUiIsClaimedAndAPressOnEmptySpaceIsNot) {
  BuildWith([&](Scene&, Transform& canvas) {
    CreateButton(&canvas, "Button", Place(Anchor::Center, {0, 0}, {300, 150}));
    CreatePanel(&canvas, "Panel", Place(Anchor::Top, {0, -100}, {600, 200}));
  });
  EXPECT_EQ(TouchesSeenByGameWhilePressed(UiCenterOnScreen(FindUiPath("UI/Button"))), 0);
  // A plain panel has no click handler and still claims the press, so taps on its background do
  // not leak into the game.
  EXPECT_EQ(TouchesSeenByGameWhilePressed(UiCenterOnScreen(FindUiPath("UI/Panel"))), 0);
  // 560 units from the centre, far beyond the button's half height of 75.
  EXPECT_EQ(TouchesSeenByGameWhilePressed(Px({540, 400})), 1);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  BuildWith([&](Scene&, Transform& canvas) {
    a = CreateButton(&canvas, "A", Place(Anchor::Center, {-300, 0}, {300, 150}));
    b = CreateButton(&canvas, "B", Place(Anchor::Center, {300, 0}, {300, 150}));
  });
  // Both buttons feed the same counter, so a click on either one would be noticed.
  counter->Listen(a);
  counter->Listen(b);
  Input::InjectPointerDown(0, UiCenterOnScreen(a));
  Frame();
  // The finger slides from A to B in a frame of its own, and the release then falls on B, which
  // never saw the press.
  Input::InjectPointerMove(0, UiCenterOnScreen(b));
  Frame();
  Input::InjectPointerUp(0, UiCenterOnScreen(b));
  Frame();
  EXPECT_EQ(counter->clicks, 0);
}

TEST_F(EventSystemTest, TopmostElementWins) {
  struct Case {
    const char* name;
    int lowerOrder;  // sorting order of the first canvas
    int upperOrder;  // sorting order of the second canvas
    const char* winner;
  };
  // With equal orders the canvas made later wins; a higher order beats that.
  const Case cases[] = {
      {"later sibling on top", 0, 0, "Second"},
      {"higher sorting order on top", 5, 0, "First"},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh engine per case
    SetUp();
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    int firstClicks = 0, secondClicks = 0;
    Build([&](Scene& s, Transform& canvas) {
      canvas.gameObject().GetComponent<Canvas>()->sortingOrder = c.lowerOrder;
      first = CreateButton(&canvas, "First", Place(Anchor::Center, {0, 0}, {400, 200}));
      GameObject* other = CreateCanvas(s, "Overlay", c.upperOrder);
      // Shifted by 50, so it spans -150 to 250 and still overlaps the first button's -200 to 200
      // at the tapped centre.
      second = CreateButton(&other->transform(), "Second", Place(Anchor::Center, {50, 0}, {400, 200}));
    });
    // These handlers have no owner and capture the counts of this iteration by reference, so
    // nothing may tap the buttons after it ends.
    first->GetComponent<Button>()->onClick.Add(nullptr, "First", [&] { ++firstClicks; });
    second->GetComponent<Button>()->onClick.Add(nullptr, "Second", [&] { ++secondClicks; });
    TapPixels(Px({540, 960}));
    const bool firstWon = std::string(c.winner) == "First";
    EXPECT_EQ(firstClicks, firstWon ? 1 : 0) << c.name;
    EXPECT_EQ(secondClicks, firstWon ? 0 : 1) << c.name;
  }
}

TEST_F(EventSystemTest, CanvasGroupGatesInteractionAndRaycasts) {
  struct Case {
    const char* name;
    bool interactable;
    bool blocksRaycasts;
    int clicks;       // on the button inside the group
    int gameTouches;  // what the game sees while the finger is down
  };
  // The two flags act separately. Without interactable the group still claims the press, so
  // neither the button nor the game gets it; without blocksRaycasts the press misses the button
  // and goes to the game.
  const Case cases[] = {
      {"open group", true, true, 1, 0},
      {"not interactable: swallowed, no click", false, true, 0, 0},
      {"not blocking: passes through to the game", true, false, 0, 1},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh engine per case
    SetUp();
    GameObject* button = nullptr;
    Build([&](Scene&, Transform& canvas) {
      GameObject* group = CreateUiObject(&canvas, "Group", Stretch());
      auto* g = group->AddComponent<CanvasGroup>();
      g->interactable = c.interactable;
      g->blocksRaycasts = c.blocksRaycasts;
      button = CreateButton(&group->transform(), "Button", Place(Anchor::Center, {0, 0}, {400, 200}));
    });
    int clicks = 0;
    button->GetComponent<Button>()->onClick.Add(nullptr, "Count", [&] { ++clicks; });
    const Vec2 px = UiCenterOnScreen(button);
    Input::InjectPointerDown(0, px);
    Frame();
    // Has to be read before the release, while the touch still exists.
    EXPECT_EQ(Input::touchCount(), c.gameTouches) << c.name;
    Input::InjectPointerUp(0, px);
    Frame();
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(EventSystemTest, HandlersDieWithTheirOwners) {
  GameObject* button = nullptr;
  BuildWith([&](Scene&, Transform& canvas) {
    button = CreateButton(&canvas, "Button", Place(Anchor::Center, {0, 0}, {400, 200}));
  });
  counter->Listen(button);
  // The counter lives outside the canvas, so its handler goes while the button stays.
  engine::Destroy(&counter->gameObject());
  Frame();
  TapPixels(UiCenterOnScreen(button));
  // Checks the button, because the counter and its clicks no longer exist to be read.
  EXPECT_FALSE(button->GetComponent<Button>()->onClick.HasHandler());
}

TEST_F(EventSystemTest, RotatedAndScaledButtonsAreHitWhereTheyAreDrawn) {
  GameObject* button = nullptr;
  BuildWith([&](Scene&, Transform& canvas) {
    button = CreateButton(&canvas, "Tall", Place(Anchor::Center, {0, 0}, {600, 100}));
    // The 600 by 100 bar now reaches 50 to each side and 300 up and down, so a tap 250 to the side
    // misses and one 250 along the height hits.
    button->transform().SetLocalEulerAngles({0, 0, 90});
  });
  counter->Listen(button);
  TapPixels(Px({540 + 250, 960}));  // inside the unrotated bar, outside the drawn one
  EXPECT_EQ(counter->clicks, 0);
  TapPixels(Px({540, 960 + 250}));  // inside the drawn, upright bar
  EXPECT_EQ(counter->clicks, 1);
  // Half size leaves a reach of 150 along the height, so the tap at 200 misses and the count stays
  // at 1.
  button->transform().SetLocalScale({0.5f, 0.5f, 1});
  TapPixels(Px({540, 960 + 200}));  // beyond the half-size bar
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, DisabledButtonShowsItsDisabledTintAndIgnoresTaps) {
  GameObject* button = nullptr;
  BuildWith([&](Scene&, Transform& canvas) {
    button = CreateButton(&canvas, "Confirm", Place(Anchor::Center, {0, 0}, {400, 200}));
  });
  counter->Listen(button);
  auto* b = button->GetComponent<Button>();
  b->interactable = false;
  // Gives the tint time to fade to the disabled colour before it is compared.
  Frame(30);
  TapPixels(UiCenterOnScreen(button));
  EXPECT_EQ(counter->clicks, 0);
  const Vec4 tint = button->GetComponent<Image>()->tint;
  EXPECT_NEAR(tint.r, b->disabledColor.r, 0.01f);
  // The same handler must work again, so disabling may not have removed it.
  b->interactable = true;
  Frame(30);
  TapPixels(UiCenterOnScreen(button));
  EXPECT_EQ(counter->clicks, 1);
}

}  // namespace engine::test
