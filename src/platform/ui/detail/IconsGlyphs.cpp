// White pictures for buttons: the image colour tints them. A faint dark copy
// below each one keeps it readable on light buttons.
#include <cmath>

#include "platform/ui/detail/IconPainter.h"

namespace engine::detail {

namespace {

// Describes each button picture as one signed-distance function of a point, built by joining,
// intersecting and cutting simple shapes. ButtonGlyphIcons wraps each function in a recipe whose
// draw call hands it to Glyph, which paints it twice, first as a shadow and then in white. The
// functions keep no state, so they can be combined freely: the muted and mirrored icons reuse the
// plain ones. The constant here is a stroke radius, so lines come out 0.28 units wide.
constexpr float kStroke = 0.14f;

// Inside |angle of q| < halfDeg around +x; negative inside.
float WedgeX(Vec2 q, float halfDeg) {
  // For a point at distance d and angle t this equals d * sin(|t| - h), its distance from the
  // wedge's edge line. With h = 32.5 degrees, (1, 0) gives -0.54 and (0, 1) gives 0.84.
  const float h = halfDeg * kDeg2Rad;
  return std::abs(q.y) * std::cos(h) - q.x * std::sin(h);
}

void Glyph(IconPainter& pt, const Sdf& shape) {
  // Sampling 0.06 higher draws the shape 0.06 lower, about 4 pixels in a 128-pixel cell. It has to
  // come before the white fill, which would otherwise be darkened.
  pt.Fill([&](Vec2 p) { return shape(p + Vec2(0, 0.06f)); }, Vec4(0, 0, 0, 0.22f));
  pt.Fill(shape, Vec4(1, 1, 1, 1));
}

float Gear(Vec2 p) {
  float d = SdCircle(p, {0, 0}, 0.6f);
  for (int k = 0; k < 8; ++k) {
    // Turning the point by 45 degrees per step places one box at eight angles. Each tooth starts
    // at 0.7 - 0.2 = 0.5, inside the 0.6 disc, so no gap opens at its root.
    d = Union(d, SdBox(Rotate(p, 45.0f * static_cast<float>(k)), {0, 0.7f}, {0.15f, 0.2f}, 0.05f));
  }
  return Subtract(d, SdCircle(p, {0, 0}, 0.26f));
}

// Subtracting 0.1 from the distance grows the triangle by that much and rounds its corners, moving
// the tip from x = 0.6 to 0.7.
float Play(Vec2 p) { return SdPolygon(p, {{-0.36f, 0.56f}, {-0.36f, -0.56f}, {0.6f, 0}}) - 0.1f; }

float Pause(Vec2 p) {
  return Union(SdBox(p, {-0.28f, 0}, {0.16f, 0.62f}, 0.08f), SdBox(p, {0.28f, 0}, {0.16f, 0.62f}, 0.08f));
}

float Home(Vec2 p) {
  const float roof = SdPolygon(p, {{-0.88f, 0.08f}, {0, 0.86f}, {0.88f, 0.08f}}) - 0.04f;
  const float body = SdBox(p, {0, -0.36f}, {0.56f, 0.48f}, 0.05f);
  // The door is cut after roof and walls are joined; its lower edge, -0.5 - 0.34 = -0.84, lies
  // level with the walls' so that it opens at the bottom.
  return Subtract(Union(roof, body), SdBox(p, {0, -0.5f}, {0.16f, 0.34f}, 0.06f));
}

float Retry(Vec2 p) {
  const float ring = SdRing(p, {0, 0}, 0.56f, 0.13f);
  // The gap between 10 and 75 degrees; the arrow at 75 points into it (clockwise).
  const Vec2 q = Rotate(p, -42.5f);
  // Turning by -42.5 degrees brings the middle of the gap onto the +x axis, where WedgeX removes
  // 32.5 degrees to either side.
  const float arc = Subtract(ring, WedgeX(q, 32.5f));
  const float a = 75.0f * kDeg2Rad;
  const Vec2 radial(std::cos(a), std::sin(a));
  const Vec2 tangent(radial.y, -radial.x);
  const Vec2 end = radial * 0.56f;
  // The tip lies 0.34 ahead of the arc's end, at about (0.47, 0.45), and the base 0.04 behind it,
  // so head and arc overlap. Its half width of 0.32 stands out past the ring's 0.13.
  const float head = SdPolygon(p, {end + tangent * 0.34f, end - tangent * 0.04f + radial * 0.32f,
                                   end - tangent * 0.04f - radial * 0.32f});
  return Union(arc, head - 0.02f);
}

// The "back" icon is this shape with x negated, so a change here shows in both.
float Next(Vec2 p) {
  const float shaft = SdBox(p, {-0.2f, 0}, {0.44f, 0.15f}, 0.06f);
  const float head = SdPolygon(p, {{0.05f, 0.55f}, {0.05f, -0.55f}, {0.72f, 0}}) - 0.05f;
  return Union(shaft, head);
}

float Speaker(Vec2 p) {
  return Union(SdBox(p, {-0.52f, 0}, {0.18f, 0.24f}, 0.04f),
               SdPolygon(p, {{-0.44f, 0.24f}, {0.0f, 0.6f}, {0.0f, -0.6f}, {-0.44f, -0.24f}}) - 0.03f);
}

float Waves(Vec2 p) {
  const Vec2 q = p - Vec2(0.04f, 0);
  const float w1 = Intersect(SdRing(q, {0, 0}, 0.34f, 0.07f), WedgeX(q, 48));
  const float w2 = Intersect(SdRing(q, {0, 0}, 0.62f, 0.07f), WedgeX(q, 48));
  return Union(w1, w2);
}

float Cross(Vec2 p, Vec2 c, float r, float radius) {
  return Union(SdSegment(p, c + Vec2(-r, -r), c + Vec2(r, r), radius),
               SdSegment(p, c + Vec2(-r, r), c + Vec2(r, -r), radius));
}

float Note(Vec2 p) {
  const float heads = Union(SdEllipse(Rotate(p - Vec2(-0.38f, -0.52f), -20), {0, 0}, {0.21f, 0.15f}),
                            SdEllipse(Rotate(p - Vec2(0.42f, -0.36f), -20), {0, 0}, {0.21f, 0.15f}));
  const float stems = Union(SdBox(p, {-0.2f, 0.04f}, {0.05f, 0.54f}), SdBox(p, {0.6f, 0.2f}, {0.05f, 0.54f}));
  const float beam = SdPolygon(p, {{-0.25f, 0.6f}, {0.65f, 0.76f}, {0.65f, 0.5f}, {-0.25f, 0.34f}});
  return Union(Union(heads, stems), beam);
}

// "music_off" uses it twice: radius 0.16 cuts the note and 0.07 draws the bar, leaving a clear gap
// of 0.09 on either side.
float Slash(Vec2 p, float radius) { return SdSegment(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, radius); }

float Video(Vec2 p) {
  const float body = SdBox(p, {-0.18f, 0}, {0.54f, 0.4f}, 0.12f);
  const float lens = SdPolygon(p, {{0.32f, 0}, {0.86f, 0.36f}, {0.86f, -0.36f}}) - 0.04f;
  return Subtract(Union(body, lens), SdPolygon(p, {{-0.34f, 0.2f}, {-0.34f, -0.2f}, {0.0f, 0}}));
}

}  // namespace

std::vector<IconRecipe> ButtonGlyphIcons() {
  // The shape is captured by copy, so the recipe can outlive this function.
  auto glyph = [](Sdf shape) { return [shape](IconPainter& pt) { Glyph(pt, shape); }; };
  return {
      {"gear", 128, 128, {}, glyph(Gear)},
      {"play", 128, 128, {}, glyph(Play)},
      {"pause", 128, 128, {}, glyph(Pause)},
      {"home", 128, 128, {}, glyph(Home)},
      {"retry", 128, 128, {}, glyph(Retry)},
      {"next", 128, 128, {}, glyph(Next)},
      {"back", 128, 128, {}, glyph([](Vec2 p) { return Next({-p.x, p.y}); })},
      {"sound_on", 128, 128, {}, glyph([](Vec2 p) { return Union(Speaker(p), Waves(p)); })},
      {"sound_off", 128, 128, {}, glyph([](Vec2 p) { return Union(Speaker(p), Cross(p, {0.45f, 0}, 0.22f, 0.08f)); })},
      {"music_on", 128, 128, {}, glyph(Note)},
      {"music_off", 128, 128, {}, glyph([](Vec2 p) { return Union(Subtract(Note(p), Slash(p, 0.16f)), Slash(p, 0.07f)); })},
      {"close", 128, 128, {}, glyph([](Vec2 p) { return Cross(p, {0, 0}, 0.5f, kStroke); })},
      {"check", 128, 128, {}, glyph([](Vec2 p) {
         return Union(SdSegment(p, {-0.56f, 0.02f}, {-0.16f, -0.4f}, kStroke),
                      SdSegment(p, {-0.16f, -0.4f}, {0.6f, 0.46f}, kStroke));
       })},
      {"plus", 128, 128, {}, glyph([](Vec2 p) {
         return Union(SdSegment(p, {-0.56f, 0}, {0.56f, 0}, kStroke), SdSegment(p, {0, -0.56f}, {0, 0.56f}, kStroke));
       })},
      {"info", 128, 128, {}, glyph([](Vec2 p) {
         return Union(SdCircle(p, {0, 0.52f}, 0.14f), SdBox(p, {0, -0.16f}, {0.12f, 0.42f}, 0.05f));
       })},
      {"video", 128, 128, {}, glyph(Video)},
  };
}

}  // namespace engine::detail
