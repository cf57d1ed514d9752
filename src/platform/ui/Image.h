#pragma once
// A picture or a coloured shape filling its object's rectangle.
//
// Without a sprite an image is a plain or rounded rectangle (cornerRadius),
// with an optional outline, vertical gradient, bottom lip (the raised look of
// casual-game buttons) and soft drop shadow, all anti-aliased at any scale.
// With a sprite (a name from UiAtlas, or a picture in `texture`) it draws the
// picture, stretched, aspect-kept or nine-sliced.
// A Filled image shows only the part given by fillAmount.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  // Sprite name: a picture registered with UiPictures, else a sprite of the
  // UI atlas ("coin", "avatar_3", ...); empty: a shape ("").
  std::string sprite;
  // A picture of its own (a downloaded image) drawn instead of the sprite (none).
  std::shared_ptr<const UiImage> texture;
  // How the picture or shape fills the rectangle (Simple).
  ImageType type = ImageType::Simple;
  // Simple pictures keep their width-to-height ratio, centred (false).
  bool preserveAspect = false;
  // Nine-slice border scale: canvas units per sprite pixel (1).
  float sliceScale = 1.0f;

  // ---- shapes (no sprite) ----------------------------------------------------
  // Corner radius in canvas units, clamped to half the shorter side (0).
  float cornerRadius = 0;
  // Rim drawn inside the rectangle edge, canvas units (0 = none).
  float outlineWidth = 0;
  // Colour of the rim (dark translucent).
  Vec4 outlineColor{0, 0, 0, 0.35f};
  // Top colour of a vertical gradient from `color` at the bottom (off).
  bool gradient = false;
  Vec4 gradientTop{1, 1, 1, 1};
  // Height of a darker band along the bottom edge, canvas units (0 = none).
  float lipHeight = 0;
  // Colour of the band (black at 25 % over the colour when left at alpha 0).
  Vec4 lipColor{0, 0, 0, 0};
  // Soft drop shadow colour; alpha 0 = none (none).
  Vec4 shadowColor{0, 0, 0, 0};
  // Shadow offset from the rectangle, canvas units (0, -10).
  Vec2 shadowOffset{0, -10};
  // Width of the shadow's soft edge, canvas units (24).
  float shadowSize = 24;

  // ---- fill (type Filled) ---------------------------------------------------
  // Share of the image shown, 0..1 (1).
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts: OriginHorizontal, OriginVertical or Origin360 as int (0).
  int fillOrigin = 0;
  // Radial fills turn clockwise from the origin (true).
  bool fillClockwise = true;

  void Populate(detail::UiMesh& mesh, const detail::GraphicContext& ctx) override;

 private:
  // Corner radius of the shadow sprite's outline at shadowSize 24, canvas units.
  static constexpr float kShadowSpriteCorner = 19;
  void PopulateShadow(detail::UiMesh& mesh, const detail::GraphicContext& ctx) const;
  void PopulateShape(detail::UiMesh& mesh, const detail::GraphicContext& ctx) const;
  bool PopulatePicture(detail::UiMesh& mesh, const Rect& r) const;
};

}  // namespace engine
