/*
 * Feeds pointer, key and text events into Input and checks what the game reads after each engine
 * frame. The Inject calls queue events between frames, and a frame applies as many as it can
 * without hiding a phase, so a press and its release in one queue take two frames to show.
 * GetTouch and touchCount give the game's view, which leaves out claimed pointers, while the raw
 * calls still list them. Input is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    Input::Reset();
    Input::Install(engine);
  }
  ~InputTest() override { Input::Reset(); }
  void Frame() { engine.Frame(kDt); }
  Engine engine;
};

// "-" when the game sees no touch, else the phase of its only touch.
std::string GamePhase() {
  // Must come first, since index 0 is a touch only when the count is above zero.
  if (Input::touchCount() == 0) return "-";
  static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  return kNames[static_cast<int>(Input::GetTouch(0).phase)];
}

}  // namespace

TEST_F(InputTest, EventsQueuedBetweenFramesNeverLoseAPhase) {
  struct Case {
    const char* name;
    std::vector<const char*> queue;  // d = down, m = move, u = up, all before frame 1
    std::vector<std::string> phases;
  };
  // A move queued behind its press is folded into Began and gets no frame of its own. Two taps of
  // one finger take four frames, as no release or second press is merged away. A release without a
  // press is ignored.
  const std::vector<Case> cases = {
      {"down up", {"d", "u"}, {"Began", "Ended", "-"}},
      {"down move up", {"d", "m", "u"}, {"Began", "Ended", "-"}},
      {"two taps", {"d", "u", "d", "u"}, {"Began", "Ended", "Began", "Ended", "-"}},
      {"down only", {"d"}, {"Began", "Stationary", "Stationary"}},
      {"up without down", {"u"}, {"-", "-"}},
  };
  for (const Case& c : cases) {
    // The "down only" case leaves finger 3 pressed; without this reset the lone "up" of the next
    // case would read as Ended.
    Input::Reset();
    for (const char* e : c.queue) {
      if (*e == 'd') Input::InjectPointerDown(3, {100, 200});
      if (*e == 'm') Input::InjectPointerMove(3, {150, 200});
      if (*e == 'u') Input::InjectPointerUp(3, {180, 220});
    }
    std::vector<std::string> seen;
    for (size_t f = 0; f < c.phases.size(); ++f) {
      Frame();
      seen.push_back(GamePhase());
    }
    EXPECT_EQ(seen, c.phases) << c.name;
  }
}

TEST_F(InputTest, PressAndReleaseInOneQueueKeepPositionsAndDeltas) {
  Input::InjectPointerDown(1, {100, 200});
  Input::InjectPointerMove(1, {140, 200});
  Input::InjectPointerUp(1, {160, 210});
  Frame();
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vec2(140, 200));  // latest position before the release
  // The 40 px travelled before the first frame are no delta, because the game never saw the finger
  // at (100, 200).
  EXPECT_EQ(t.deltaPosition, Vec2(0, 0));
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, Vec2(160, 210));
  // Measured from the position last shown, (140, 200), to the release at (160, 210).
  EXPECT_EQ(t.deltaPosition, Vec2(20, 10));
}

TEST_F(InputTest, MovesReadMovedWithTheirDeltaAndStillnessReadsStationary) {
  Input::InjectPointerDown(0, {10, 10});
  Frame();
  Input::InjectPointerMove(0, {30, 10});
  Input::InjectPointerMove(0, {50, 15});
  Frame();
  EXPECT_EQ(GamePhase(), "Moved");
  // Both moves merge into one step, from (10, 10) to (50, 15).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(40, 5));
  Input::InjectPointerMove(0, {60, 15});
  Input::InjectPointerMove(0, {50, 15});  // back where the frame started
  Frame();
  // The phase follows the net movement of the frame, not the number of move events.
  EXPECT_EQ(GamePhase(), "Stationary");
  Frame();
  EXPECT_EQ(GamePhase(), "Stationary");
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyWentDown) {
  Input::InjectPointerDown(7, {1, 1});
  Input::InjectPointerDown(2, {2, 2});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  Input::InjectPointerUp(7, {1, 1});
  // This frame shows finger 7 as Ended and still lists it; the next one drops it, and finger 2
  // slides to index 0. Code that follows a finger across frames must therefore use fingerId, not
  // the index.
  Frame();
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, QuickTapsAtOneSpotCountUp) {
  for (int i = 0; i < 3; ++i) {
    Input::InjectPointerDown(0, {500, 500});
    Input::InjectPointerUp(0, {500, 500});
  }
  std::vector<int> counts;
  // Three taps need six frames, one Began and one Ended each. The count is read in Began frames
  // alone, so each tap is recorded once.
  for (int f = 0; f < 6; ++f) {
    Frame();
    if (Input::touchCount() && Input::GetTouch(0).phase == TouchPhase::Began) counts.push_back(Input::GetTouch(0).tapCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));

  engine.Run(1.0f, kDt);  // a pause breaks the series
  Input::InjectPointerDown(0, {500, 500});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, ClaimedPointerIsHiddenFromTheGameUntilItEnds) {
  Input::InjectPointerDown(kMouseFinger, {300, 300});
  Input::InjectPointerDown(4, {600, 600});
  Frame();
  // The claim works at once, within the frame in which the press already reads Began: the touch
  // and the mouse button vanish from the game's view without another frame.
  Input::ClaimPointer(kMouseFinger);  // the UI's press on a button
  EXPECT_TRUE(Input::IsClaimed(kMouseFinger));
  EXPECT_EQ(Input::rawTouchCount(), 2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Input::InjectPointerMove(kMouseFinger, {320, 300});
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  // Raw index 0 is the mouse, which went down first; a claimed pointer keeps its place and its
  // phases there.
  EXPECT_EQ(Input::GetRawTouch(0).phase, TouchPhase::Moved);

  Input::InjectPointerUp(kMouseFinger, {320, 300});
  Frame();
  // The claim also covers the release frame, so the game sees no end of a press that was hidden
  // from it. The raw count is still 2 because the ended touch is listed for this one frame.
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::rawTouchCount(), 2);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // The next press of the same finger is the game's again.
  Input::InjectPointerDown(kMouseFinger, {300, 300});
  Frame();
  EXPECT_FALSE(Input::IsClaimed(kMouseFinger));
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, MouseIsFingerZeroAndButtonZero) {
  struct Step {
    char event;  // d, u or '.' (nothing) before the frame
    bool down, held, up;
  };
  // Down and up each last a single frame, and held is already false in the frame that reports up.
  const std::vector<Step> steps = {
      {'d', true, true, false}, {'.', false, true, false}, {'u', false, false, true}, {'.', false, false, false}};
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].event == 'd') Input::InjectPointerDown(kMouseFinger, {5, 6});
    if (steps[i].event == 'u') Input::InjectPointerUp(kMouseFinger, {7, 8});
    Frame();
    EXPECT_EQ(Input::GetMouseButtonDown(0), steps[i].down) << "frame " << i;
    EXPECT_EQ(Input::GetMouseButton(0), steps[i].held) << "frame " << i;
    EXPECT_EQ(Input::GetMouseButtonUp(0), steps[i].up) << "frame " << i;
    EXPECT_FALSE(Input::GetMouseButton(1));
  }
  // The release position stays readable after the touch has gone.
  EXPECT_EQ(Input::mousePosition(), Vec2(7, 8));
  Input::InjectPointerMove(kMouseFinger, {9, 10});  // hovering, no button
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vec2(9, 10));
  // Hovering updates the mouse position but creates no touch.
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysReadDownHeldUpByName) {
  struct Step {
    std::vector<const char*> queue;  // "+Name" down, "-Name" up
    bool down, held, up;
  };
  // A release queued together with its press is held back one frame, so even the quickest press
  // reads as down and held once before it reads as up.
  const std::vector<Step> steps = {
      {{"+RightShift"}, true, true, false},
      {{}, false, true, false},
      {{"+RightShift"}, false, true, false},  // a repeat while held is no new press
      {{"-RightShift"}, false, false, true},
      {{}, false, false, false},
      {{"+RightShift", "-RightShift"}, true, true, false},  // press and release in one queue
      {{}, false, false, true},
      {{}, false, false, false},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    for (const char* e : steps[i].queue) {
      // The first character is only the direction mark; the key name starts after it.
      if (e[0] == '+') Input::InjectKeyDown(e + 1);
      if (e[0] == '-') Input::InjectKeyUp(e + 1);
    }
    Frame();
    EXPECT_EQ(Input::GetKeyDown("RightShift"), steps[i].down) << "frame " << i;
    EXPECT_EQ(Input::GetKey("RightShift"), steps[i].held) << "frame " << i;
    EXPECT_EQ(Input::GetKeyUp("RightShift"), steps[i].up) << "frame " << i;
    // The left and right keys are separate names, so one must not answer for the other.
    EXPECT_FALSE(Input::GetKey("LeftShift"));
  }
  // Key names match without regard to case: fed as "escape", read as "Escape".
  Input::InjectKeyDown("escape");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  Input::InjectText("Ma");
  // Pieces that arrive before the same frame are joined in order.
  Input::InjectText("cha");
  Frame();
  EXPECT_EQ(Input::inputString(), "Macha");
  Frame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, FocusLossCancelsPointersAndReleasesKeys) {
  Input::InjectPointerDown(2, {50, 50});
  Input::InjectKeyDown("P");
  Frame();
  // The held finger reads Canceled and the key reads up for one frame, so nothing stays pressed
  // although neither got a release event of its own.
  Input::InjectFocusLost();
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp("P"));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey("P"));
}

TEST_F(InputTest, ScreenSizeDefaultsToPortraitReference) {
  EXPECT_EQ(Input::screenSize(), Vec2(1080, 1920));
  Input::SetScreenSize({720, 1280});
  EXPECT_EQ(Input::screenSize(), Vec2(720, 1280));
  // Reset restores the default size too, which keeps a size set in one test from reaching the
  // next.
  Input::Reset();
  EXPECT_EQ(Input::screenSize(), Vec2(1080, 1920));
}

TEST_F(InputTest, TheListenerHearsEveryFeedingCallInOrder) {
  std::vector<std::string> heard;
  // The lambda refers to a local vector, so the listener must be dropped before this test returns;
  // the Reset further down does that.
  Input::SetListener([&heard](const InputEvent& e) {
    // Indexed by the numeric event kind, so the order must match that enum.
    static const char* kNames[] = {"down", "move", "up", "cancel", "keydown", "keyup", "text", "focus-lost"};
    heard.push_back(std::string(kNames[static_cast<int>(e.kind)]) + " " + std::to_string(e.fingerId) + " " +
                    std::to_string(static_cast<int>(e.pixels.x)) + " " + e.text);
  });
  Input::InjectPointerDown(2, {10, 20});
  Input::InjectPointerMove(2, {30, 20});
  Input::InjectKeyDown("Escape");
  Input::InjectText("ab");
  Input::InjectPointerUp(2, {30, 20});
  // Finger 1 never went down, yet the call is reported: the listener hears what is fed in, whether
  // or not it changes anything.
  Input::InjectPointerCancel(1);
  Input::InjectKeyUp("Escape");
  Input::InjectFocusLost();
  // Each entry is kind, finger, x and text, so one without text ends in a space. Key names arrive
  // in lower case. The list is complete before any frame has run, as the listener is called while
  // events are being fed.
  const std::vector<std::string> expected = {"down 2 10 ", "move 2 30 ", "keydown 0 0 escape", "text 0 0 ab",
                                             "up 2 30 ",   "cancel 1 0 ", "keyup 0 0 escape",  "focus-lost 0 0 "};
  EXPECT_EQ(heard, expected);
  // The events still reach the game as before.
  Frame();
  // The release and the focus loss are queued too, but the press still gets its own frame first.
  EXPECT_EQ(GamePhase(), "Began");
  Input::Reset();
  Input::InjectPointerDown(3, {1, 1});
  EXPECT_EQ(heard.size(), expected.size()) << "a reset forgets the listener";
}
