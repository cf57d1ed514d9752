#include <gtest/gtest.h>
#include <algorithm>
#include <utility>

#include "platform/ui/FontAtlas.h"

using namespace engine;

namespace {

// Coverage (0..1) of the atlas where a point of a glyph quad's box lands
// (bucket pixels from the pen, y up).
float CoverageAt(const GlyphQuad& q, Vec2 p) {
  const UiImage& img = FontAtlas::Get().image();
  const float u = q.uv.x + (p.x - q.box.x) / (q.box.z - q.box.x) * (q.uv.z - q.uv.x);
  const float v = q.uv.y + (q.box.w - p.y) / (q.box.w - q.box.y) * (q.uv.w - q.uv.y);
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(img.width)), 0, img.width - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(img.height)), 0, img.height - 1);
  return img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 + 3] / 255.0f;
}

// Left and right ends of the inked run across the middle of a quad.
std::pair<float, float> InkAcross(const GlyphQuad& q, float y) {
  float left = 1e9f, right = -1e9f;
  for (float x = q.box.x; x <= q.box.z; x += 0.25f) {
    if (CoverageAt(q, {x, y}) < 0.5f) continue;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  return {left, right};
}

// An outline drawn as one picture per glyph must sit where the copies of the
// glyph around it would: the stem of an "I" grows by the outline's radius on
// both sides, in every style and for thin and wide outlines.
TEST(FontAtlas, AnOutlinedGlyphGrowsTheGlyphByItsRadiusOnEachSide) {
  struct Case {
    FontStyle style;
    int bucket;
    float radius;  // bucket pixels
    int dirs, rings;
  } cases[] = {{FontStyle::Bold, 48, 2.0f, 8, 1}, {FontStyle::Regular, 64, 4.0f, 16, 1}, {FontStyle::Bold, 96, 8.0f, 16, 2}};
  FontAtlas& fa = FontAtlas::Get();
  if (!fa.Loaded(FontStyle::Regular) || !fa.Loaded(FontStyle::Bold)) GTEST_SKIP() << "fonts-dejavu-core missing";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bucket " << c.bucket << " radius " << c.radius);
    GlyphQuad plain, outlined;
    ASSERT_TRUE(fa.OutlinedGlyph(c.style, U'I', c.bucket, c.radius, c.dirs, c.rings, outlined));
    // Looked up after the outline: a glyph added later must not move it.
    ASSERT_TRUE(fa.Glyph(c.style, U'I', c.bucket, plain));
    ASSERT_TRUE(fa.OutlinedGlyph(c.style, U'I', c.bucket, c.radius, c.dirs, c.rings, outlined));
    const float middle = (plain.box.y + plain.box.w) * 0.5f;
    const auto [l0, r0] = InkAcross(plain, middle);
    const auto [l1, r1] = InkAcross(outlined, middle);
    ASSERT_LT(l0, r0);
    EXPECT_NEAR(l0 - l1, c.radius, 1.0f);
    EXPECT_NEAR(r1 - r0, c.radius, 1.0f);
    EXPECT_LT(CoverageAt(outlined, {r0 + c.radius + 2.0f, middle}), 0.05f) << "nothing past the outline";
  }
}

}  // namespace
