#pragma once
// The game's pictures, drawn once at start-up into one RGBA atlas from
// anti-aliased signed-distance shapes. Images name them in `Image::sprite`.
//
// Sprites (128 x 128 pixels unless noted):
//   full colour: "coin", "gem", "booster" (lightning bolt), "rocket", "shield",
//     "magnet", "lock", "warning", "star", "star_empty", "chest", "heart", "trophy",
//     "gift", "clock", "flag" (finish), "card" (upgrade card)
//   white, for tinting on coloured buttons: "gear", "play", "pause", "home",
//     "retry", "next", "back", "sound_on", "sound_off", "music_on",
//     "music_off", "close", "check", "plus", "info", "video" (watch an ad)
//   avatars, faces in circles: "avatar_0" .. "avatar_7" (cat, dog, bear,
//     panda, fox, frog, bunny, chick)
//   coaster cars in distinct colours: "coaster_0" .. "coaster_9"
//   shapes (white): "rounded" (64 x 64 rounded rectangle, 9-slice border 24),
//     "circle", "ring", "shadow" (soft rounded shadow, 9-slice border 48; its
//     visible edge sits 24 pixels inside the sprite), "white" (solid)
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/UiDrawList.h"

namespace engine {

struct UiSprite {
  std::string name;
  Vec4 uv{0, 0, 1, 1};      // u0, v0 (top-left), u1, v1 (bottom-right) in the atlas
  Vec2 pixelSize{0, 0};     // width, height in atlas pixels
  Vec4 border{0, 0, 0, 0};  // nine-slice edges in pixels: left, bottom, right, top
};

namespace detail {
struct IconRecipe;
}  // namespace detail

// A quarter disc with a one-pixel soft edge, for the corners of rounded
// shapes: `uv` runs from the disc's centre (u0, v0) out to `extent` pixels
// (u1, v1) along both axes; the edge lies at `radius` pixels.
struct UiCorner {
  Vec4 uv{0, 0, 0, 0};
  float radius = 0;
  float extent = 0;
};

class UiAtlas {
 public:
  // Radii of the kept corners, in screen pixels (every half pixel between).
  static constexpr float kCornerMin = 4.0f, kCornerMax = 64.0f;
  // The atlas of this process, drawn on first use.
  static UiAtlas& Get();

  // nullptr when no sprite has this name.
  const UiSprite* Find(std::string_view name) const;
  const UiImage& image() const { return image_; }
  // uv of a white texel, for plain-colour triangles drawn with the atlas.
  Vec2 whiteUv() const;
  // The kept corner nearest a radius; nullptr outside kCornerMin..kCornerMax.
  const UiCorner* Corner(float radiusPixels) const;
  // Every sprite name, in drawing order.
  const std::vector<std::string>& names() const { return names_; }

 private:
  UiAtlas();
  void Build();
  struct Place {
    int x, y;
  };
  void PaintAll(const std::vector<detail::IconRecipe>& recipes, const std::vector<Place>& places);
  UiImage image_;
  void PaintCorners(int firstRow);
  std::unordered_map<std::string, UiSprite> sprites_;
  std::vector<UiCorner> corners_;  // by radius, kCornerMin upwards in half pixels
  std::vector<std::string> names_;
};

}  // namespace engine
