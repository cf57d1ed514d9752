/*
 * Builds small canvases, turns them into a draw list and checks the vertices, colours and clip
 * rectangles without a renderer. Build runs one frame, then Draw collects the commands for the
 * current screen size, and ExtentOf reduces them to a bounding box. The draw list counts y down
 * from the top of the window, while UiCenterOnScreen and the injected fingers count it up from the
 * bottom. Tests that loop over cases restart the engine by hand, because the fixture does so only
 * once per test.
 */
#include "UiFixture.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDraw.h"

namespace engine::test {

namespace {

// The limits start inside out, so the first vertex replaces both. With nothing drawn they stay
// that way, which is why a caller should check the vertex count before trusting a box.
struct Extent {
  Vec2 min{1e9f}, max{-1e9f};
  size_t vertices = 0;
};

// Vertices of the commands drawn with `image` (any image when null).
Extent ExtentOf(const UiDrawList& list, const UiImage* image = nullptr) {
  Extent e;
  for (const UiDrawCommand& c : list.commands) {
    if (image && c.image != image) continue;
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      const Vec2 p = list.vertices[list.indices[i]].position;
      e.min = glm::min(e.min, p);
      e.max = glm::max(e.max, p);
      ++e.vertices;
    }
  }
  return e;
}

class UiDrawTest : public UiFixture {
 protected:
  // Works on the objects as they are at the call; tests switch objects on or off and draw again
  // without stepping a frame.
  UiDrawList Draw() {
    UiDrawList list;
    BuildUiDrawList(Input::screenSize(), list);
    return list;
  }
};

}  // namespace

TEST_F(UiDrawTest, TextIsDrawnInsideItsRectangleAtEachAlignment) {
  struct Case {
    TextAnchor anchor;
    bool hugsLeft, hugsRight, hugsTop, hugsBottom;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::MiddleCenter, false, false, false, false},
      {TextAnchor::LowerRight, false, true, false, true},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh engine per case
    SetUp();
    Build([&](Scene&, Transform& canvas) {
      // Pixels 240..840 across, 810..1110 down from the top.
      CreateText(&canvas, "Label", "Hello coaster", Place(Anchor::Center, {0, 0}, {600, 300}),
                 {.fontSize = 60, .alignment = c.anchor, .outlineWidth = 0, .shadow = false, .bestFit = false});
    });
    const UiDrawList list = Draw();
    // Filtering by the font's image leaves only glyph quads in the box.
    const Extent e = ExtentOf(list, &FontAtlas::Get().image());
    ASSERT_GT(e.vertices, 0u) << static_cast<int>(c.anchor);
    EXPECT_GE(e.min.x, 240 - 2.0f);
    EXPECT_LE(e.max.x, 840 + 2.0f);
    EXPECT_GE(e.min.y, 810 - 2.0f);
    EXPECT_LE(e.max.y, 1110 + 2.0f);
    const float slack = 30;  // a glyph's side bearing or the font's line gap
    // Comparing two booleans checks both directions: a side that should be hugged must be near,
    // and the others must be more than 30 pixels away. Centred text therefore has to be narrower
    // than 540 and lower than 240 pixels.
    EXPECT_EQ(e.min.x < 240 + slack, c.hugsLeft) << static_cast<int>(c.anchor);
    EXPECT_EQ(e.max.x > 840 - slack, c.hugsRight) << static_cast<int>(c.anchor);
    EXPECT_EQ(e.min.y < 810 + slack, c.hugsTop) << static_cast<int>(c.anchor);
    EXPECT_EQ(e.max.y > 1110 - slack, c.hugsBottom) << static_cast<int>(c.anchor);
  }
}

TEST_F(UiDrawTest, LongTextWrapsOrShrinksToStayInside) {
  const std::string story = "The coaster climbs the first hill slowly, then races down into the loop";
  Text* shrunk = nullptr;
  Build([&](Scene&, Transform& canvas) {
    CreateText(&canvas, "Wrapped", story, Place(Anchor::Top, {0, -100}, {500, 600}),
               {.fontSize = 50, .outlineWidth = 0, .shadow = false, .bestFit = false});
    shrunk = CreateText(&canvas, "Shrunk", story, Place(Anchor::Bottom, {0, 100}, {500, 120}),
                        {.fontSize = 50, .outlineWidth = 0, .shadow = false, .bestFit = true})
                 ->GetComponent<Text>();
  });
  // Both texts use the same font image, so ExtentOf cannot separate them; one is hidden while the
  // other is measured.
  FindUiPath("UI/Shrunk")->SetActive(false);
  Extent e = ExtentOf(Draw(), &FontAtlas::Get().image());
  EXPECT_GE(e.min.x, 540 - 250 - 2.0f);
  EXPECT_LE(e.max.x, 540 + 250 + 2.0f);
  // One line at size 50 is far lower than 150 pixels, so this height can only come from wrapping.
  EXPECT_GT(e.max.y - e.min.y, 3 * 50.0f);  // several lines
  FindUiPath("UI/Shrunk")->SetActive(true);
  FindUiPath("UI/Wrapped")->SetActive(false);
  e = ExtentOf(Draw(), &FontAtlas::Get().image());
  EXPECT_LT(shrunk->resolvedFontSize(), 50);
  // The box stands 100 units above the bottom and is 120 high, which in y-down pixels is 1700 to
  // 1820.
  EXPECT_GE(e.min.y, 1920 - 100 - 120 - 2.0f);
  EXPECT_LE(e.max.y, 1920 - 100 + 2.0f);
}

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Build([&](Scene&, Transform& canvas) {
    GameObject* outer = CreateUiObject(&canvas, "Outer", Stretch());
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = CreateUiObject(&outer->transform(), "Inner", Stretch());
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* dot = CreateImage(&inner->transform(), "Dot", "white", Place(Anchor::Center, {0, 0}, {100, 100}));
    dot->GetComponent<Image>()->color.a = 0.8f;
  });
  const UiDrawList list = Draw();
  ASSERT_FALSE(list.vertices.empty());
  // The two groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. Using only the
  // nearest group would give 0.4.
  for (const UiVertex& v : list.vertices) EXPECT_NEAR(v.color.a, 0.2f, 1e-5f);
}

TEST_F(UiDrawTest, AScrollViewportClipsItsContent) {
  Build([&](Scene&, Transform& canvas) {
    GameObject* view = CreateScrollView(&canvas, "List", Place(Anchor::Center, {0, 0}, {800, 1000}));
    CreatePanel(&FindUiPath("UI/List/Viewport/Content")->transform(), "Row", Place(Anchor::Top, {0, -50}, {700, 200}));
    (void)view;
  });
  const UiDrawList list = Draw();
  ASSERT_FALSE(list.commands.empty());
  for (const UiDrawCommand& c : list.commands) {
    // The clip holds a corner and a size, not two corners: x is 540 - 400 = 140, y is 960 - 500 =
    // 460, followed by 800 x 1000.
    EXPECT_NEAR(c.clip.x, 140, 0.5f);
    EXPECT_NEAR(c.clip.y, 460, 0.5f);
    EXPECT_NEAR(c.clip.z, 800, 0.5f);
    EXPECT_NEAR(c.clip.w, 1000, 0.5f);
  }
}

TEST_F(UiDrawTest, TheCanvasFitsWindowsOfEveryShape) {
  struct Case {
    Vec2 window;
    float scale;  // pixels per canvas unit
  };
  // The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 that is min(1.78,
  // 0.5625), so height decides and the canvas gains width; for 1080 x 2400 width decides and it
  // gains height.
  const Case cases[] = {{{1080, 1920}, 1}, {{540, 960}, 0.5f}, {{1920, 1080}, 0.5625f}, {{1080, 2400}, 1}};
  for (const Case& c : cases) {
    TearDown();  // a fresh engine per case
    SetUp();
    Build(
        [&](Scene&, Transform& canvas) {
          CreatePanel(&canvas, "Background", Stretch(), {.cornerRadius = 0, .outlineWidth = 0, .shadow = false});
          CreateUiObject(&canvas, "Corner", Place(Anchor::TopRight, {-40, -40}, {100, 100}));
          CreateUiObject(&canvas, "Middle", Place(Anchor::Center, {0, 0}, {10, 10}));
        },
        c.window);
    // The panel is the only thing drawn, since the other two objects have no graphic, so no image
    // filter is needed.
    const Extent bg = ExtentOf(Draw());
    EXPECT_NEAR(bg.min.x, 0, 1) << c.window.x << "x" << c.window.y;
    EXPECT_NEAR(bg.min.y, 0, 1);
    EXPECT_NEAR(bg.max.x, c.window.x, 1);
    EXPECT_NEAR(bg.max.y, c.window.y, 1);
    const Vec2 corner = UiCenterOnScreen(FindUiPath("UI/Corner"));
    // The margin of 40 plus half of the 100-unit size puts the centre 90 units from both edges. In
    // the 1920 x 1080 window that is 1920 - 50.625 = 1869.375.
    EXPECT_NEAR(corner.x, c.window.x - 90 * c.scale, 0.01f);
    EXPECT_NEAR(corner.y, c.window.y - 90 * c.scale, 0.01f);
    const Vec2 middle = UiCenterOnScreen(FindUiPath("UI/Middle"));
    EXPECT_NEAR(middle.x, c.window.x * 0.5f, 0.01f);
    EXPECT_NEAR(middle.y, c.window.y * 0.5f, 0.01f);
    // The canvas point (540, 960) must stay at the window's middle even when the canvas is wider
    // or taller than 1080 x 1920.
    EXPECT_NEAR(glm::length(middle - CanvasToScreen({540, 960})), 0, 0.01f);
  }
}

}  // namespace engine::test
