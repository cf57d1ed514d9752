// Player avatars (friendly animal faces in circles), coaster cars and the
// plain shapes that panels and buttons are made of.
#include <cmath>

#include "platform/ui/detail/IconPainter.h"

namespace engine::detail {

namespace {

// Builds the recipes for eight animal faces, ten recoloured cars and four plain shapes; each
// recipe pairs a name and a size with a function that paints only when it is called. Small helpers
// return signed-distance closures, and the painting functions lay these on an IconPainter from
// back to front, so the order of the fills is the layering. Each face starts with Backdrop, which
// covers the disc, and ends with Frame, which cuts off what sticks out and adds the rim. The icons
// share no state beyond the constant ink colour and line width.
const Vec4 kInk = Hex(0x2B1B3D);
constexpr float kLine = 0.045f;

Sdf Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return SdCircle(p, c, r); };
}
// Moves the point to the ellipse's centre and turns it by -deg, which turns the ellipse itself by
// deg, counter-clockwise when positive. The radii are measured before the turn.
Sdf Ellipse(Vec2 c, Vec2 radii, float deg = 0) {
  return [=](Vec2 p) { return SdEllipse(Rotate(p - c, -deg), {0, 0}, radii); };
}
Sdf Poly(std::vector<Vec2> pts) {
  return [pts = std::move(pts)](Vec2 p) { return SdPolygon(p, pts); };
}
// Folds the left half of the cell onto the right: (-0.25, 0.1) is sampled as (0.25, 0.1). Describe
// the shape at positive x; whatever part of it lies at negative x is never sampled.
Sdf Mirror(Sdf s) {
  return [s = std::move(s)](Vec2 p) { return s({std::abs(p.x), p.y}); };
}

// The glint sits 0.53 r from the eye's centre and has radius 0.38 r, so it reaches 0.91 r and
// stays inside the dark disc. Mirror flips it too, which puts both glints on the outer side.
void Eyes(IconPainter& pt, float x, float y, float r = 0.095f) {
  pt.Fill(Mirror(Circle({x, y}, r)), kInk);
  pt.Fill(Mirror(Circle({x + r * 0.35f, y + r * 0.4f}, r * 0.38f)), Vec4(1, 1, 1, 1));
}

// c is the centre of the ring, not of the mouth: the second term keeps only what lies below c.y.
// With c.y = -0.3 and r = 0.1 the line's middle runs from -0.3 at the ends down to -0.4.
void Smile(IconPainter& pt, Vec2 c, float r) {
  pt.Fill([=](Vec2 p) { return Intersect(SdRing(p, c, r, 0.032f), p.y - c.y); }, kInk);
}

void Cheeks(IconPainter& pt, float x, float y) {
  pt.Fill(Mirror(Ellipse({x, y}, {0.1f, 0.065f})), Hex(0xFF6F91, 0.55f));
}

// Background disc; the face goes on top; then the circle is cut and rimmed.
void Backdrop(IconPainter& pt, unsigned rgb) {
  // The radius has to match the mask in Frame. Stopping at 0.98 leaves 0.02 * 64 = 1.3 pixels in a
  // 128-pixel cell for the soft edge.
  pt.FillRamp(Circle({0, 0}, 0.98f), Shade(Hex(rgb), 0.85f), Shade(Hex(rgb), 1.2f));
}
// Must come last. The mask trims parts that pass the disc, such as Fox's ear tips at (0.52, 0.86),
// 1.005 from the centre; the ring then covers 0.88 to 0.98, ending exactly at the cut.
void Frame(IconPainter& pt) {
  pt.Mask(Circle({0, 0}, 0.98f));
  pt.Fill([](Vec2 p) { return SdRing(p, {0, 0}, 0.93f, 0.05f); }, Vec4(1, 1, 1, 1));
}

void Cat(IconPainter& pt) {
  Backdrop(pt, 0x81D4FA);
  const Vec4 fur = Hex(0xFFB74D);
  const Sdf ears = Mirror(Poly({{0.6f, 0.12f}, {0.52f, 0.78f}, {0.14f, 0.4f}}));
  const Sdf face = Ellipse({0, -0.12f}, {0.64f, 0.54f});
  // Ears and head are joined before outlining, so no ink line crosses the fur where they meet.
  // Capturing them by reference works because the painter uses the shape during the call and keeps
  // only pixels.
  pt.FillOutlined([&](Vec2 p) { return Union(ears(p), face(p)); }, fur, kInk, kLine);
  pt.Fill(Mirror(Poly({{0.5f, 0.22f}, {0.47f, 0.62f}, {0.26f, 0.4f}})), Hex(0xFF8A80));
  pt.Fill(Ellipse({0, -0.3f}, {0.3f, 0.2f}), Hex(0xFFF3E0));
  Eyes(pt, 0.25f, -0.04f);
  pt.Fill(Poly({{-0.07f, -0.2f}, {0.07f, -0.2f}, {0, -0.28f}}), Hex(0xF06292));
  Smile(pt, {0, -0.3f}, 0.1f);
  pt.Fill(Mirror([](Vec2 p) {
    return Union(SdSegment(p, {0.3f, -0.22f}, {0.66f, -0.16f}, 0.012f),
                 SdSegment(p, {0.3f, -0.29f}, {0.64f, -0.34f}, 0.012f));
  }), kInk);
  Frame(pt);
}

void Dog(IconPainter& pt) {
  Backdrop(pt, 0xA5D6A7);
  const Sdf ears = Mirror(Ellipse({0.54f, 0.02f}, {0.17f, 0.38f}, 18));
  pt.FillOutlined(Ellipse({0, -0.08f}, {0.54f, 0.58f}), Hex(0xD7A86E), kInk, kLine);
  // Painted after the head, so the ears hang in front of it with their full outline; Bear and
  // Bunny paint theirs first and let the head cover the lower ends.
  pt.FillOutlined(ears, Hex(0x8D6E63), kInk, kLine);
  pt.Fill(Ellipse({-0.22f, 0.06f}, {0.17f, 0.15f}), Hex(0xA1887F));
  pt.Fill(Ellipse({0, -0.32f}, {0.3f, 0.22f}), Hex(0xF5E1C8));
  Eyes(pt, 0.22f, 0.05f);
  pt.Fill(Ellipse({0, -0.2f}, {0.11f, 0.08f}), kInk);
  // The tongue goes under the smile: it spans y from -0.55 to -0.37, and the mouth line, lowest at
  // -0.43, is drawn across it.
  pt.Fill(Ellipse({0, -0.46f}, {0.07f, 0.09f}), Hex(0xF06292));
  Smile(pt, {0, -0.33f}, 0.1f);
  Frame(pt);
}

void Bear(IconPainter& pt) {
  Backdrop(pt, 0xFFCC80);
  const Vec4 fur = Hex(0x8D6E63);
  pt.FillOutlined(Mirror(Circle({0.45f, 0.42f}, 0.22f)), fur, kInk, kLine);
  pt.Fill(Mirror(Circle({0.45f, 0.42f}, 0.11f)), Hex(0xBCAAA4));
  pt.FillOutlined(Circle({0, -0.1f}, 0.58f), fur, kInk, kLine);
  pt.Fill(Ellipse({0, -0.3f}, {0.28f, 0.2f}), Hex(0xD7CCC8));
  Eyes(pt, 0.22f, 0.02f);
  pt.Fill(Ellipse({0, -0.22f}, {0.1f, 0.07f}), kInk);
  Smile(pt, {0, -0.32f}, 0.08f);
  Cheeks(pt, 0.36f, -0.2f);
  Frame(pt);
}

void Panda(IconPainter& pt) {
  Backdrop(pt, 0xB39DDB);
  pt.FillOutlined(Mirror(Circle({0.44f, 0.44f}, 0.2f)), Hex(0x263238), kInk, kLine);
  pt.FillOutlined(Circle({0, -0.1f}, 0.58f), Hex(0xFAFAFA), kInk, kLine);
  // Mirrored by hand through the absolute x. Turning the point by +30 turns the patch by -30, so
  // its outer end drops on both sides. The white discs that follow keep the ink pupils visible
  // against it.
  pt.Fill([](Vec2 p) { return SdEllipse(Rotate(Vec2(std::abs(p.x), p.y) - Vec2(0.23f, -0.03f), 30), {0, 0}, {0.16f, 0.12f}); },
          Hex(0x263238));
  pt.Fill(Mirror(Circle({0.23f, -0.02f}, 0.06f)), Vec4(1, 1, 1, 1));
  pt.Fill(Mirror(Circle({0.24f, -0.02f}, 0.035f)), kInk);
  pt.Fill(Ellipse({0, -0.22f}, {0.09f, 0.06f}), kInk);
  Smile(pt, {0, -0.31f}, 0.08f);
  Cheeks(pt, 0.38f, -0.24f);
  Frame(pt);
}

void Fox(IconPainter& pt) {
  Backdrop(pt, 0x80CBC4);
  const Vec4 fur = Hex(0xFF7043);
  const Sdf ears = Mirror(Poly({{0.6f, 0.08f}, {0.52f, 0.86f}, {0.12f, 0.4f}}));
  const Sdf head = Ellipse({0, -0.08f}, {0.62f, 0.5f});
  pt.FillOutlined([&](Vec2 p) { return Union(ears(p), head(p)); }, fur, kInk, kLine);
  pt.Fill(Mirror(Poly({{0.5f, 0.2f}, {0.48f, 0.66f}, {0.26f, 0.4f}})), Hex(0x5D4037));
  // Intersecting with the head keeps the pale muzzle from spilling over the outline, as the
  // triangle reaches y = -0.7 while the head ends at -0.58.
  pt.Fill([&](Vec2 p) { return Intersect(head(p), SdPolygon(p, {{-0.7f, -0.05f}, {0.7f, -0.05f}, {0, -0.7f}})); },
          Hex(0xFFF8E1));
  Eyes(pt, 0.24f, 0.04f);
  pt.Fill(Circle({0, -0.36f}, 0.07f), kInk);
  Frame(pt);
}

void Frog(IconPainter& pt) {
  Backdrop(pt, 0xFFF59D);
  const Vec4 skin = Hex(0x66BB6A);
  const Sdf bumps = Mirror(Circle({0.32f, 0.3f}, 0.24f));
  const Sdf face = Ellipse({0, -0.16f}, {0.7f, 0.48f});
  pt.FillOutlined([&](Vec2 p) { return Union(bumps(p), face(p)); }, skin, kInk, kLine);
  pt.Fill(Mirror(Circle({0.32f, 0.32f}, 0.16f)), Vec4(1, 1, 1, 1));
  pt.Fill(Mirror(Circle({0.34f, 0.3f}, 0.09f)), kInk);
  pt.Fill(Mirror(Circle({0.37f, 0.34f}, 0.03f)), Vec4(1, 1, 1, 1));
  // Cut at y = -0.2 rather than at the ring's centre, which gives a wide, shallow mouth: the
  // ring's middle line crosses the cut at x = ±0.36 and sinks to y = -0.42.
  pt.Fill([](Vec2 p) { return Intersect(SdRing(p, {0, -0.02f}, 0.4f, 0.035f), p.y + 0.2f); }, kInk);
  Cheeks(pt, 0.48f, -0.26f);
  Frame(pt);
}

void Bunny(IconPainter& pt) {
  Backdrop(pt, 0xF48FB1);
  const Vec4 fur = Hex(0xFAFAFA);
  pt.FillOutlined(Mirror(Ellipse({0.22f, 0.52f}, {0.14f, 0.42f}, -8)), fur, kInk, kLine);
  pt.Fill(Mirror(Ellipse({0.22f, 0.54f}, {0.065f, 0.3f}, -8)), Hex(0xF8BBD0));
  pt.FillOutlined(Circle({0, -0.2f}, 0.52f), fur, kInk, kLine);
  Eyes(pt, 0.2f, -0.12f);
  pt.Fill(Ellipse({0, -0.28f}, {0.07f, 0.05f}), Hex(0xF06292));
  pt.FillOutlined([](Vec2 p) { return SdBox(p, {0, -0.44f}, {0.07f, 0.07f}, 0.02f); }, Vec4(1, 1, 1, 1), kInk, 0.02f);
  Smile(pt, {0, -0.33f}, 0.08f);
  Cheeks(pt, 0.32f, -0.32f);
  Frame(pt);
}

void Chick(IconPainter& pt) {
  Backdrop(pt, 0x90CAF9);
  const Vec4 down = Hex(0xFFEE58);
  const Sdf tuft = [](Vec2 p) {
    return Union(SdEllipse(Rotate(p - Vec2(-0.06f, 0.56f), 20), {0, 0}, {0.08f, 0.18f}),
                 SdEllipse(Rotate(p - Vec2(0.08f, 0.54f), -25), {0, 0}, {0.07f, 0.15f}));
  };
  // The head's top is at -0.12 + 0.6 = 0.48 and the feathers start below that, so the union has no
  // gap and takes a single outline.
  pt.FillOutlined([&](Vec2 p) { return Union(tuft(p), SdCircle(p, {0, -0.12f}, 0.6f)); }, down, kInk, kLine);
  Eyes(pt, 0.22f, 0.06f);
  pt.FillOutlined(Poly({{-0.15f, -0.12f}, {0, -0.02f}, {0.15f, -0.12f}, {0, -0.3f}}), Hex(0xFF9800), kInk, 0.025f);
  Cheeks(pt, 0.38f, -0.16f);
  Frame(pt);
}

// Colours are 0xRRGGBB, as Hex takes them.
struct CarLook {
  unsigned body;
  unsigned stripe;
  bool flame;
};

void Coaster(IconPainter& pt, CarLook look) {
  const Vec4 body = Hex(look.body);
  pt.Fill([](Vec2 p) { return SdSegment(p, {-0.95f, -0.7f}, {0.95f, -0.7f}, 0.04f); }, Hex(0x78909C));
  const Sdf tub = [](Vec2 p) {
    return Union(SdBox(p, {-0.08f, -0.14f}, {0.76f, 0.28f}, 0.12f),
                 SdPolygon(p, {{0.5f, -0.42f}, {0.5f, 0.12f}, {0.9f, -0.06f}, {0.92f, -0.42f}}) - 0.04f);
  };
  const Sdf seat = [](Vec2 p) { return SdBox(p, {-0.6f, 0.26f}, {0.13f, 0.24f}, 0.07f); };
  // The first fill gives the joint silhouette its outline. Seat and tub are then repainted without
  // one, the tub last, so it hides the seat below y = 0.14 and no ink line shows between them.
  pt.FillOutlined([&](Vec2 p) { return Union(tub(p), seat(p)); }, body, kInk, kLine);
  pt.Fill(seat, Shade(body, 0.7f));
  pt.FillRamp(tub, Shade(body, 0.85f), Shade(body, 1.25f));
  pt.Fill([&](Vec2 p) { return Intersect(tub(p), SdBox(p, {0, -0.16f}, {1.0f, 0.05f})); }, Hex(look.stripe));
  if (look.flame) {
    pt.Fill(Poly({{-0.5f, -0.02f}, {-0.1f, 0.06f}, {-0.22f, -0.02f}, {0.1f, -0.02f}, {-0.24f, -0.28f},
                  {-0.14f, -0.3f}, {-0.5f, -0.3f}}), Hex(0xFFB300));
  }
  pt.FillOutlined(Circle({0.82f, -0.04f}, 0.07f), Hex(0xFFF59D), kInk, 0.025f);
  // Each wheel ends at -0.5 - 0.17 = -0.67, just below the rail's top at -0.66, so the car rests
  // on the track.
  for (float x : {-0.48f, 0.44f}) {
    pt.FillOutlined(Circle({x, -0.5f}, 0.17f), Hex(0x37474F), kInk, 0.03f);
    pt.Fill(Circle({x, -0.5f}, 0.065f), Hex(0xCFD8DC));
  }
  pt.Fill(Ellipse({-0.1f, 0.06f}, {0.45f, 0.04f}), Vec4(1, 1, 1, 0.45f));
}

}  // namespace

std::vector<IconRecipe> AvatarIcons() {
  return {{"avatar_0", 128, 128, {}, Cat},   {"avatar_1", 128, 128, {}, Dog},
          {"avatar_2", 128, 128, {}, Bear},  {"avatar_3", 128, 128, {}, Panda},
          {"avatar_4", 128, 128, {}, Fox},   {"avatar_5", 128, 128, {}, Frog},
          {"avatar_6", 128, 128, {}, Bunny}, {"avatar_7", 128, 128, {}, Chick}};
}

// The index in the table becomes the number in the name, so reordering the looks changes which car
// a name shows. The array size and the loop bound must change together.
std::vector<IconRecipe> CoasterIcons() {
  const CarLook looks[10] = {
      {0xE53935, 0xFFFFFF, true},  {0x1E88E5, 0xFFD54F, false}, {0x43A047, 0xFFFFFF, false},
      {0xFDD835, 0xE53935, true},  {0x8E24AA, 0xFFD54F, false}, {0xFB8C00, 0xFFFFFF, false},
      {0xEC407A, 0xFFFFFF, true},  {0x00ACC1, 0xFFEB3B, false}, {0x7CB342, 0x263238, true},
      {0x90A4AE, 0xE53935, false}};
  std::vector<IconRecipe> out;
  for (int i = 0; i < 10; ++i) {
    // Copied into the closure by value, because the table is gone by the time the recipe is drawn.
    const CarLook look = looks[i];
    out.push_back({"coaster_" + std::to_string(i), 128, 128, {}, [look](IconPainter& p) { Coaster(p, look); }});
  }
  return out;
}

std::vector<IconRecipe> ShapeIcons() {
  return {
      {"rounded", 64, 64, {24, 24, 24, 24}, [](IconPainter& p) {
         // At 32 pixels to the unit the corner radius is 0.74 * 32 = 23.7 pixels, matched to the
         // 24-pixel slices so that stretching the middle leaves the corners round.
         p.Fill([](Vec2 q) { return SdBox(q, {0, 0}, {0.98f, 0.98f}, 0.74f); }, Vec4(1, 1, 1, 1));
       }},
      {"circle", 128, 128, {}, [](IconPainter& p) { p.Fill(Circle({0, 0}, 0.98f), Vec4(1, 1, 1, 1)); }},
      {"ring", 128, 128, {}, [](IconPainter& p) {
         p.Fill([](Vec2 q) { return SdRing(q, {0, 0}, 0.86f, 0.11f); }, Vec4(1, 1, 1, 1));
       }},
      // Visible edge 24 px inside the 128 px sprite; the fade runs outwards.
      {"shadow", 128, 128, {48, 48, 48, 48}, [](IconPainter& p) {
         // The half size is 0.625 * 64 = 40 pixels, which leaves 64 - 40 = 24 to the sprite's
         // edge. The corner curve takes another 0.3 * 64 = 19.2, ending at 43.2, within the
         // 48-pixel slice.
         p.FillSoft([](Vec2 q) { return SdBox(q, {0, 0}, {0.625f, 0.625f}, 0.3f); }, Vec4(0, 0, 0, 1), 0.62f);
       }},
  };
}

}  // namespace engine::detail
