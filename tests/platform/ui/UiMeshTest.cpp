#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/UiAtlas.h"
#include "platform/ui/detail/UiMesh.h"

using namespace engine;
using namespace engine::detail;

namespace {

// A corner drawn with few chords must still look round: every chord's middle
// stays within a fifth of a screen pixel of the true arc, and every corner
// point lies on it, at any radius and scale.
TEST(UiMesh, RoundedCornersStayOnTheirArcAtEveryScale) {
  struct Case {
    float radius;         // units
    float pixelsPerUnit;  // screen pixels per unit
  };
  const Case cases[] = {{2, 0.5f}, {8, 0.5f}, {24, 0.5f}, {40, 0.5f}, {60, 1.0f}, {120, 1.0f}, {30, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " at " << c.pixelsPerUnit << " px/unit");
    const Rect r{0, 0, 400, 300};
    const std::vector<Vec2> pts = RoundedRectPoints(r, c.radius, c.pixelsPerUnit);
    // The bottom-right corner's arc comes first, from its bottom point up.
    const Vec2 centre{r.width - c.radius, c.radius};
    const size_t perCorner = pts.size() / 4;
    ASSERT_GE(perCorner, 3u);
    for (size_t i = 0; i < perCorner; ++i) {
      EXPECT_NEAR(glm::length(pts[i] - centre), c.radius, 1e-3f);
      if (i + 1 == perCorner) break;
      const float sag = c.radius - glm::length((pts[i] + pts[i + 1]) * 0.5f - centre);
      EXPECT_LE(sag * c.pixelsPerUnit, 0.2f + 1e-4f) << "chord " << i;
    }
  }
}

}  // namespace

namespace {

// What a mesh covers at a point: the colour alpha of the triangle there,
// times the atlas picture under it (plain vertices cover fully).
float CoverageAt(const UiMesh& mesh, Vec2 p) {
  const UiImage& atlas = UiAtlas::Get().image();
  for (const MeshBatch& b : mesh.batches()) {
    for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
      const MeshVertex& v0 = b.vertices[b.indices[t]];
      const MeshVertex& v1 = b.vertices[b.indices[t + 1]];
      const MeshVertex& v2 = b.vertices[b.indices[t + 2]];
      const float det = (v1.pos.x - v0.pos.x) * (v2.pos.y - v0.pos.y) - (v2.pos.x - v0.pos.x) * (v1.pos.y - v0.pos.y);
      if (std::abs(det) < 1e-9f) continue;
      const float l1 = ((p.x - v0.pos.x) * (v2.pos.y - v0.pos.y) - (v2.pos.x - v0.pos.x) * (p.y - v0.pos.y)) / det;
      const float l2 = ((v1.pos.x - v0.pos.x) * (p.y - v0.pos.y) - (p.x - v0.pos.x) * (v1.pos.y - v0.pos.y)) / det;
      if (l1 < 0 || l2 < 0 || l1 + l2 > 1) continue;
      const float alpha = v0.color.a + (v1.color.a - v0.color.a) * l1 + (v2.color.a - v0.color.a) * l2;
      if (v0.uv.x < 0) return alpha;
      const Vec2 uv = v0.uv + (v1.uv - v0.uv) * l1 + (v2.uv - v0.uv) * l2;
      const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(atlas.width)), 0, atlas.width - 1);
      const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(atlas.height)), 0, atlas.height - 1);
      return alpha * atlas.rgba[(static_cast<size_t>(y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x)) * 4 + 3] /
             255.0f;
    }
  }
  return 0;
}

}  // namespace

// Whether drawn from kept corner pictures or as a polygon, a rounded
// rectangle covers its own area (its soft rim half in, half out), no more
// and no less, at every corner: a corner picture turned the wrong way or
// stretched past its rim shows here.
TEST(UiMesh, RoundedRectanglesCoverTheirOwnArea) {
  struct Case {
    float radius;         // units
    float pixelsPerUnit;  // screen pixels per unit
  };
  const Case cases[] = {{0, 1}, {3, 1}, {10, 1}, {20, 1}, {40, 1}, {60, 0.5f}, {80, 1}, {50, 2}};
  const Rect r{10, 20, 140, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " at " << c.pixelsPerUnit << " px/unit");
    UiMesh mesh;
    mesh.AddRoundedRect(r, c.radius, ColorRamp::Solid(Vec4(1)), 1.0f / c.pixelsPerUnit, c.pixelsPerUnit);
    const float step = 0.25f / c.pixelsPerUnit;  // a quarter pixel
    double covered = 0;
    for (float y = r.y - 2; y < r.y + r.height + 2; y += step) {
      for (float x = r.x - 2; x < r.x + r.width + 2; x += step) covered += CoverageAt(mesh, {x + step / 2, y + step / 2});
    }
    covered *= step * step;
    const float radius = std::min(c.radius, r.height * 0.5f);  // no rounder than a half circle
    const double expected = r.width * r.height - (4 - kPi) * radius * radius;
    EXPECT_NEAR(covered, expected, 0.004 * expected);
    if (radius * c.pixelsPerUnit > 4) {
      // A point well outside the arc, in each corner's square.
      const float in = radius * 0.15f;
      for (Vec2 p : {Vec2(r.x + in, r.y + in), Vec2(r.x + r.width - in, r.y + in), Vec2(r.x + in, r.y + r.height - in),
                     Vec2(r.x + r.width - in, r.y + r.height - in)}) {
        EXPECT_LT(CoverageAt(mesh, p), 0.01f) << "outside the rounded corner at " << p.x << ", " << p.y;
      }
    }
  }
}
