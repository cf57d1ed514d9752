#pragma once
// Paints one atlas cell from signed-distance shapes. Cell space spans -1..1
// on both axes (y up, the cell's centre at 0); distances are in cell units,
// negative inside. Edges are anti-aliased over one pixel.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/UiDrawList.h"

namespace engine::detail {

using Sdf = std::function<float(Vec2)>;

// Colour from 0xRRGGBB, opaque unless alpha is given.
Vec4 Hex(unsigned rgb, float alpha = 1.0f);
Vec4 Shade(Vec4 c, float factor);  // factor < 1 darker, > 1 lighter (alpha kept)

// ---- shapes -----------------------------------------------------------------
float SdCircle(Vec2 p, Vec2 c, float r);
float SdEllipse(Vec2 p, Vec2 c, Vec2 radii);
float SdBox(Vec2 p, Vec2 c, Vec2 half, float round = 0);
float SdSegment(Vec2 p, Vec2 a, Vec2 b, float radius);
float SdPolygon(Vec2 p, const std::vector<Vec2>& v);
float SdRing(Vec2 p, Vec2 c, float radius, float halfWidth);
// Star of n points, outer radius r, inner radius r * inner, first point up.
std::vector<Vec2> StarPoints(Vec2 c, float r, float inner, int n);
// Heart centred at c, about 2 * size wide.
float SdHeart(Vec2 p, Vec2 c, float size);
Vec2 Rotate(Vec2 p, float degrees);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }

class IconPainter {
 public:
  IconPainter(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  // One cell unit in pixels over the shorter side.
  float pixel() const { return px_; }

  void Fill(const Sdf& shape, Vec4 color);
  // Vertical gradient: bottom colour at y = -1, top colour at y = 1.
  void FillRamp(const Sdf& shape, Vec4 bottom, Vec4 top);
  // A dark rim of `width` cell units around the shape, then the shape.
  void FillOutlined(const Sdf& shape, Vec4 color, Vec4 outline, float width);
  void FillRampOutlined(const Sdf& shape, Vec4 bottom, Vec4 top, Vec4 outline, float width);
  // Coverage falls from 1 to 0 across `softness` cell units around the edge.
  void FillSoft(const Sdf& shape, Vec4 color, float softness);
  // Pixels outside the shape become transparent.
  void Mask(const Sdf& shape);

  // Straight RGBA8 into the atlas at (x, y), rows top to bottom.
  void WriteTo(UiImage& atlas, int x, int y) const;

 private:
  template <class Coverage>
  void Composite(Coverage&& coverage);
  Vec2 CellPoint(int i, int j) const;
  int w_;
  int h_;
  float px_;
  std::vector<Vec4> rgba_;  // premultiplied
};

struct IconRecipe {
  std::string name;
  int width = 128;
  int height = 128;
  Vec4 border{0, 0, 0, 0};  // nine-slice edges in pixels: left, bottom, right, top
  std::function<void(IconPainter&)> draw;
};

std::vector<IconRecipe> ItemIcons();
std::vector<IconRecipe> ButtonGlyphIcons();
std::vector<IconRecipe> AvatarIcons();
std::vector<IconRecipe> CoasterIcons();
std::vector<IconRecipe> ShapeIcons();

}  // namespace engine::detail
