#include <gtest/gtest.h>

#include <cmath>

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
