/*
 * Reads the built-in sprite atlas on the CPU and checks that its pictures exist, have enough solid
 * pixels and can be told apart. Sprites are looked up by name, and their uv and pixel size are
 * turned back into a block of RGBA bytes that the tests count or compare. No engine or window is
 * needed, since the atlas is one shared object that these tests only read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiAtlas.h"

using namespace engine;

namespace {

// The names UiAtlas.h documents.
std::vector<std::string> DocumentedNames() {
  std::vector<std::string> names = {
      "coin", "gem", "booster", "rocket", "shield", "magnet", "lock", "star", "star_empty", "chest",
      "heart", "trophy", "gift", "clock", "flag", "card", "gear", "play", "pause", "home", "retry",
      "next", "back", "sound_on", "sound_off", "music_on", "music_off", "close", "check", "plus",
      "info", "video", "rounded", "circle", "ring", "shadow", "white"};
  // These counts are repeated in the test that compares the families, so a longer family has to be
  // changed in both places.
  for (int i = 0; i < 8; ++i) names.push_back("avatar_" + std::to_string(i));
  for (int i = 0; i < 10; ++i) names.push_back("coaster_" + std::to_string(i));
  return names;
}

// The sprite's pixels, RGBA rows.
std::vector<std::uint8_t> Pixels(const UiAtlas& atlas, const UiSprite& s) {
  const UiImage& img = atlas.image();
  // The uv marks a pixel edge, and the product can fall just short of a whole number. Adding a
  // half before the cut keeps 63.9999 at 64 instead of 63.
  const int x0 = static_cast<int>(s.uv.x * static_cast<float>(img.width) + 0.5f);
  const int y0 = static_cast<int>(s.uv.y * static_cast<float>(img.height) + 0.5f);
  std::vector<std::uint8_t> out;
  for (int y = y0; y < y0 + static_cast<int>(s.pixelSize.y); ++y) {
    // Four bytes per pixel, rows stored one after another. The copy is packed to the sprite's own
    // width, so two sprites can be compared byte for byte.
    const auto* row = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x0)) * 4];
    out.insert(out.end(), row, row + static_cast<size_t>(s.pixelSize.x) * 4);
  }
  return out;
}

}  // namespace

TEST(UiAtlas, EveryDocumentedSpriteIsDrawn) {
  const UiAtlas& atlas = UiAtlas::Get();
  for (const std::string& name : DocumentedNames()) {
    const UiSprite* s = atlas.Find(name);
    ASSERT_NE(s, nullptr) << name;
    int opaque = 0;
    const auto px = Pixels(atlas, *s);
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128 ? 1 : 0;
    // Every picture covers a fair part of its cell (thin glyphs like "info" about 7 %).
    EXPECT_GT(opaque, static_cast<int>(px.size() / 4 / 20)) << name;
  }
  EXPECT_EQ(atlas.Find("no such sprite"), nullptr);
}

TEST(UiAtlas, AvatarsAndCoastersAreAllDifferent) {
  const UiAtlas& atlas = UiAtlas::Get();
  for (const char* family : {"avatar_", "coaster_"}) {
    const int count = std::string(family) == "avatar_" ? 8 : 10;
    std::vector<std::vector<std::uint8_t>> seen;
    for (int i = 0; i < count; ++i) {
      const UiSprite* s = atlas.Find(family + std::to_string(i));
      ASSERT_NE(s, nullptr);
      const auto px = Pixels(atlas, *s);
      // Each picture is compared with all earlier ones of its family, so a copy is caught even
      // when the two are not neighbours.
      for (const auto& other : seen) EXPECT_NE(px, other) << family << i;
      seen.push_back(px);
    }
  }
}

TEST(UiAtlas, WhiteTexelIsSolidWhite) {
  const UiAtlas& atlas = UiAtlas::Get();
  const UiImage& img = atlas.image();
  const Vec2 uv = atlas.whiteUv();
  // Here the product is cut, not rounded, to find the texel containing the point: 10.5 lies in
  // texel 10, where rounding would give 11.
  const size_t o = (static_cast<size_t>(uv.y * static_cast<float>(img.height)) * static_cast<size_t>(img.width) +
                    static_cast<size_t>(uv.x * static_cast<float>(img.width))) * 4;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(img.rgba[o + static_cast<size_t>(k)], 255);
}
