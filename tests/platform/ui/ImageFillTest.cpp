/*
 * Has an Image fill a mesh without drawing it, then measures the triangles. Measure adds up their
 * areas and finds their bounds and largest u, and the tests compare these with shares of the
 * rectangle. The first test covers the fill methods, the second cuts a rounded shape, and the
 * third detects hidden layers by the area they add. A bare Scene is enough; no engine runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/detail/UiMesh.h"

using namespace engine;

namespace {

struct Geometry {
  float area = 0;
  // Starts inside out, so that the first point sets both; an empty mesh leaves it that way.
  Vec2 min{1e9f}, max{-1e9f};
  float maxU = -1e9f;
};

Geometry Measure(const detail::UiMesh& mesh) {
  Geometry g;
  for (const auto& b : mesh.batches()) {
    // Written as i + 2 < size, not i < size - 2, because the unsigned subtraction would wrap
    // around on an empty batch.
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      const Vec2 p0 = b.vertices[b.indices[i]].pos, p1 = b.vertices[b.indices[i + 1]].pos,
                 p2 = b.vertices[b.indices[i + 2]].pos;
      // Half the cross product of two edges. The absolute value makes winding irrelevant, and
      // overlapping triangles each count in full, which the layer test relies on.
      g.area += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
      for (Vec2 p : {p0, p1, p2}) {
        g.min = glm::min(g.min, p);
        g.max = glm::max(g.max, p);
      }
      for (size_t k = 0; k < 3; ++k) g.maxU = std::max(g.maxU, b.vertices[b.indices[i + k]].uv.x);
    }
  }
  return g;
}

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float area;    // share of the rectangle covered
  Vec4 bounds;   // covered part as shares of the rectangle: min x, min y, max x, max y
};

// Origins count 0 left and 1 right, or 0 bottom and 1 top; for radial fills 0 is bottom, 1 right
// and 2 top. Radial shares follow the rectangle, not true angles: an eighth from the top ends at
// the corner, a triangle of 100 * 50 / 2 = 2500 out of 20000, or 0.125. A true 45 degrees would
// give only 0.0625.
const FillCase kFills[] = {
    {"horizontal from the left, half", FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
    {"horizontal from the right, quarter", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.75f, 0, 1, 1}},
    {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.3f, 0.3f, {0, 0, 1, 0.3f}},
    {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, 0.3f, {0, 0.7f, 1, 1}},
    {"radial from the bottom, clockwise quarter", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},
    {"radial from the top, clockwise quarter", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.5f, 0.5f, 1, 1}},
    {"radial from the top, clockwise eighth", FillMethod::Radial360, 2, true, 0.125f, 0.125f, {0.5f, 0.5f, 1, 1}},
    {"radial from the right, anticlockwise half", FillMethod::Radial360, 1, false, 0.5f, 0.5f, {0, 0.5f, 1, 1}},
    {"radial three quarters", FillMethod::Radial360, 3, true, 0.75f, 0.75f, {0, 0, 1, 1}},
    {"empty", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0, 0, 0}},
    {"full", FillMethod::Horizontal, 0, true, 1.0f, 1.0f, {0, 0, 1, 1}},
};

}  // namespace

TEST(ImageFill, FillAmountCoversItsShareOfTheRectangle) {
  Scene scene("Fill", 0);
  auto* img = scene.CreateObject("Bar", nullptr, std::make_unique<RectTransform>())->AddComponent<Image>();
  img->sprite = "white";
  img->type = ImageType::Filled;
  // Twice as wide as high, so that mixed-up axes or a sweep by true angle would show in the
  // numbers.
  const Rect r{-100, -50, 200, 100};
  const UiSprite* white = UiAtlas::Get().Find("white");
  ASSERT_NE(white, nullptr);
  for (const FillCase& c : kFills) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    detail::UiMesh mesh;
    img->Populate(mesh, {r, 1.0f});
    const Geometry g = Measure(mesh);
    EXPECT_NEAR(g.area / (r.width * r.height), c.area, 1e-3f) << c.name;
    // An empty fill has no points, so its bounds mean nothing.
    if (c.area <= 0) continue;
    EXPECT_NEAR((g.min.x - r.x) / r.width, c.bounds.x, 1e-3f) << c.name;
    EXPECT_NEAR((g.min.y - r.y) / r.height, c.bounds.y, 1e-3f) << c.name;
    EXPECT_NEAR((g.max.x - r.x) / r.width, c.bounds.z, 1e-3f) << c.name;
    EXPECT_NEAR((g.max.y - r.y) / r.height, c.bounds.w, 1e-3f) << c.name;
    // Only a fill from the left moves the largest u; from the right it stays at the picture's
    // right edge.
    if (c.method == FillMethod::Horizontal && c.origin == 0) {
      // The picture is cut, not squeezed: uv stops where the fill stops.
      EXPECT_NEAR(g.maxU, white->uv.x + (white->uv.z - white->uv.x) * c.amount, 1e-5f) << c.name;
    }
  }
}

TEST(ImageFill, RoundedShapesFillLikePictures) {
  Scene scene("Fill", 0);
  auto* img = scene.CreateObject("Bar", nullptr, std::make_unique<RectTransform>())->AddComponent<Image>();
  img->cornerRadius = 20;
  img->outlineWidth = 4;
  const Rect r{0, 0, 400, 80};
  img->type = ImageType::Filled;
  // The full shape is also of type Filled, so both meshes are built the same way and their areas
  // can be compared.
  img->fillAmount = 1.0f;
  detail::UiMesh full;
  img->Populate(full, {r, 1.0f});
  img->fillAmount = 0.5f;
  detail::UiMesh half;
  img->Populate(half, {r, 1.0f});
  const Geometry g = Measure(half);
  // Half of 400: the shape is cut straight at 200 and not squeezed with its corners into the
  // smaller width.
  EXPECT_NEAR(g.max.x, 200, 1e-3f);
  // The shape is symmetric, so its left half has at most half the area; the 1 absorbs rounding.
  EXPECT_LT(g.area, Measure(full).area * 0.5f + 1);
}

// A shape's outline and lip lie under its face: where an opaque face hides
// them their insides are left out, but whenever the face lets them show (a
// see-through face, a faded group, a fill that leaves part of it empty, an
// effect) they are drawn whole.
TEST(ImageFill, LayersUnderAnOpaqueFaceAreLeftOutOnlyWhereItHidesThem) {
  Scene scene("Layers", 0);
  auto* img = scene.CreateObject("Button", nullptr, std::make_unique<RectTransform>())->AddComponent<Image>();
  img->cornerRadius = 30;
  img->outlineWidth = 6;
  img->lipHeight = 10;
  const Rect r{0, 0, 300, 120};
  struct Case {
    const char* name;
    float alpha, opacity;
    bool filled, glow;
    bool leftOut;
  } cases[] = {
      {"opaque", 1, 1, false, false, true},
      {"see-through face", 0.6f, 1, false, false, false},
      {"faded by its group", 1, 0.5f, false, false, false},
      {"filled, even wholly", 1, 1, true, false, false},
      {"glowing", 1, 1, false, true, false},
  };
  // Whole layers: each covers about its own rectangle.
  const float whole = r.width * r.height + (r.width - 12) * (r.height - 12) + (r.width - 12) * (r.height - 12);
  // The same Image serves all cases, so each one has to set every property that any other case
  // changes.
  for (const Case& c : cases) {
    img->color.a = c.alpha;
    img->type = c.filled ? ImageType::Filled : ImageType::Simple;
    img->fillAmount = 1;
    img->effect.glow = c.glow ? 0.5f : 0.0f;
    detail::UiMesh mesh;
    img->Populate(mesh, {r, 1.0f, c.opacity});
    const float area = Measure(mesh).area;
    if (c.leftOut) {
      // Below 58925, which three whole layers could not reach, yet above the 36000 of the
      // rectangle alone.
      EXPECT_LT(area, whole * 0.6f) << c.name;
      // The face is whole, and so is the ring of each layer around it.
      EXPECT_GT(area, r.width * r.height) << c.name;
    } else {
      // The 5% of slack, down to about 93298, is for the rounded corners.
      EXPECT_GT(area, whole * 0.95f) << c.name;
    }
  }
}
