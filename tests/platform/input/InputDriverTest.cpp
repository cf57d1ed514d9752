/*
 * Plays scripted taps, drags and key presses through an InputDriver and checks what Input reports
 * after each engine frame. A driver call only starts a gesture; Engine::Frame carries it forward,
 * and Observe then reduces the first touch to its phase and x. Input is static, so the fixture
 * resets and installs it before attaching the driver. The last test checks the canvas and pixel
 * conversions alone, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/InputDriver.h"

using namespace engine;

namespace {

// Drag durations used with this step are whole multiples of it, so the expected positions fall on
// frame ends.
constexpr float kDt = 0.05f;

class InputDriverTest : public ::testing::Test {
 protected:
  InputDriverTest() {
    Input::Reset();
    Input::Install(engine);
    driver.Attach(engine);
  }
  ~InputDriverTest() override { Input::Reset(); }
  // Declared before the driver, so it is built first and destroyed last, while the driver is
  // attached to it.
  Engine engine;
  InputDriver driver;
};

struct Seen {
  std::string phase;
  float x;
  // Compares x exactly, so interpolated positions must be rounded first or be exact by
  // construction.
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << s.phase << "@" << s.x; }

Seen Observe() {
  if (Input::touchCount() == 0) return {"-", 0};
  // Indexed by the numeric phase, so the order must match the values of TouchPhase.
  static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  const Touch t = Input::GetTouch(0);
  return {kNames[static_cast<int>(t.phase)], t.position.x};
}

}  // namespace

TEST_F(InputDriverTest, GesturesPlayTheirPhasesOverFrames) {
  struct Case {
    const char* name;
    void (*play)(InputDriver&);
    std::vector<Seen> frames;
  };
  // Each phase gets a frame of its own. The 0.15 s drag covers 300 px in three steps of 0.05 s, so
  // it reads 200, 300 and 400, then ends at 400 one frame later. Even a drag of no duration shows
  // one Moved frame. The closing "-" proves that the ended touch goes away.
  const std::vector<Case> cases = {
      {"tap", [](InputDriver& d) { d.Tap({100, 500}); }, {{"Began", 100}, {"Ended", 100}, {"-", 0}}},
      {"drag 0.15 s",
       [](InputDriver& d) { d.Drag({100, 500}, {400, 500}, 0.15f); },
       {{"Began", 100}, {"Moved", 200}, {"Moved", 300}, {"Moved", 400}, {"Ended", 400}, {"-", 0}}},
      {"instant drag",
       [](InputDriver& d) { d.Drag({100, 500}, {400, 500}, 0); },
       {{"Began", 100}, {"Moved", 400}, {"Ended", 400}, {"-", 0}}},
      {"tap then drag on one finger",
       [](InputDriver& d) {
         d.Tap({50, 500});
         d.Drag({100, 500}, {200, 500}, 0.05f);
       },
       {{"Began", 50}, {"Ended", 50}, {"Began", 100}, {"Moved", 200}, {"Ended", 200}, {"-", 0}}},
  };
  for (const Case& c : cases) {
    // Clears the touches of the case before; the engine and driver stay connected, so the next
    // gesture still plays.
    Input::Reset();
    c.play(driver);
    std::vector<Seen> seen;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      engine.Frame(kDt);
      Seen s = Observe();
      s.x = std::round(s.x);
      seen.push_back(s);
    }
    EXPECT_EQ(seen, c.frames) << c.name;
    EXPECT_TRUE(driver.idle()) << c.name;
  }
}

TEST_F(InputDriverTest, GestureStartedInsideAFrameShowsInTheNext) {
  engine.Frame(kDt);
  driver.Drag({0, 0}, {100, 0}, 0.1f);  // as the bot does from its Update
  // This extra pump must not use up a step: the next frame still has to read Began at the starting
  // point.
  driver.Pump();                          // the engine's end-of-frame pump of the same frame
  engine.Frame(kDt);
  EXPECT_EQ(Observe(), (Seen{"Began", 0}));
  engine.Frame(kDt);
  // One step of 0.05 s is exactly half of the 0.1 s drag, hence x = 50 without rounding.
  EXPECT_EQ(Observe(), (Seen{"Moved", 50}));
}

TEST_F(InputDriverTest, KeyPressIsDownOneFrameUpTheNext) {
  driver.KeyPress("Space");
  engine.Frame(kDt);
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  engine.Frame(kDt);
  EXPECT_TRUE(Input::GetKeyUp("Space"));
  engine.Frame(kDt);
  EXPECT_FALSE(Input::GetKey("Space"));
  EXPECT_TRUE(driver.idle());
}

TEST_F(InputDriverTest, DifferentFingersPlayTogether) {
  driver.Drag({0, 0}, {100, 0}, 1.0f, 0);
  driver.Tap({500, 500}, 1);
  engine.Frame(kDt);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(driver.IsBusy(0));
  EXPECT_TRUE(driver.IsBusy(1));
  // After three frames the tap has finished, while the 1 s drag has played at most 0.15 s.
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_FALSE(driver.IsBusy(1));
  EXPECT_TRUE(driver.IsBusy(0));
}

TEST_F(InputDriverTest, ClearLeavesNothingPressed) {
  driver.Drag({0, 0}, {100, 0}, 1.0f);
  driver.KeyPress("B");
  engine.Frame(kDt);
  // The unfinished drag ends as Canceled, not Ended, so it cannot pass for a completed gesture;
  // the key gets an ordinary release.
  driver.Clear();
  engine.Frame(kDt);
  EXPECT_EQ(Observe().phase, "Canceled");
  EXPECT_TRUE(Input::GetKeyUp("B"));
  engine.Frame(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(driver.idle());
}

TEST_F(InputDriverTest, TapUsesTheWindowsScaling) {
  Input::SetScreenSize({540, 960});
  // Gestures take canvas units: at scale 0.5 the canvas corner (1080, 1920) lands on pixel (540,
  // 960).
  driver.Tap({1080, 1920});
  engine.Frame(kDt);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(540, 960));
}

TEST(CanvasScaling, CanvasAndScreenRoundTripAndTheCanvasFitsCentred) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 origin;  // pixel of canvas (0, 0)
  };
  // The scale is the smaller of width / 1080 and height / 1920. For 1440x3120 that is 4/3 rather
  // than 1.625; the canvas is then 2560 px high, which leaves (3120 - 2560) / 2 = 280 px above it.
  const std::vector<Case> cases = {
      {{1080, 1920}, 1.0f, {0, 0}},       // reference
      {{540, 960}, 0.5f, {0, 0}},         // 9:16, smaller
      {{1080, 1080}, 0.5625f, {236.25f, 0}},  // square: margins left and right
      {{1440, 3120}, 4.0f / 3.0f, {0, 280}},  // tall phone: margins top and bottom
      {{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape
  };
  // The point at x = -1500 lies outside the canvas: conversions must not clamp, or it would not
  // come back.
  const std::vector<Vec2> points = {{0, 0}, {1080, 1920}, {540, 960}, {-1500, 300}, {123.5f, 1777}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CanvasScaleFactor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(CanvasOriginOnScreen(c.screen).x, c.origin.x, 1e-3f);
    EXPECT_NEAR(CanvasOriginOnScreen(c.screen).y, c.origin.y, 1e-3f);
    const Vec2 centre = CanvasToScreen({540, 960}, c.screen);
    EXPECT_NEAR(centre.x, c.screen.x / 2, 1e-3f);
    EXPECT_NEAR(centre.y, c.screen.y / 2, 1e-3f);
    for (Vec2 p : points) {
      const Vec2 back = ScreenToCanvas(CanvasToScreen(p, c.screen), c.screen);
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
  }
  EXPECT_FLOAT_EQ(CanvasScaleFactor({0, 0}), 1.0f);  // minimised window
}
