// Full-colour pictures of the game's items: currencies, power-ups, rewards.
#include <cmath>

#include "platform/ui/detail/IconPainter.h"

namespace engine::detail {

namespace {

// Paints the item pictures as stacks of fills, from the back layer to the front, and lists them as
// named recipes. A typical item first fills its whole silhouette with an ink rim, then repaints
// the separate parts inside it without one, and ends with small details or a translucent
// highlight. Parts are closures giving a signed distance, so the same part can serve in the
// silhouette, as a fill of its own and as a limit for decoration. Changing the order of the fills
// changes what hides what.
const Vec4 kInk = Hex(0x2B1B3D);
constexpr float kRim = 0.06f;

// Union of convex pieces drawn with one outline.
Sdf Poly(std::vector<Vec2> pts) {
  // The closure owns its points, so it can be copied into other closures, as Warning and Star do.
  return [pts = std::move(pts)](Vec2 p) { return SdPolygon(p, pts); };
}

// The ellipse is turned counter-clockwise by deg about c. It is not clipped to the item below, so
// the caller must choose a place and size that stay inside the silhouette.
void Highlight(IconPainter& pt, Vec2 c, Vec2 radii, float deg, float alpha = 0.55f) {
  pt.Fill([=](Vec2 p) { return SdEllipse(Rotate(p - c, -deg), {0, 0}, radii); }, Vec4(1, 1, 1, alpha));
}

void Sparkle(IconPainter& pt, Vec2 c, float r) {
  pt.Fill(Poly(StarPoints(c, r, 0.3f, 4)), Vec4(1, 1, 1, 0.95f));
}

void Coin(IconPainter& pt) {
  pt.FillRampOutlined([](Vec2 p) { return SdCircle(p, {0, 0}, 0.86f); }, Hex(0xE08E0B), Hex(0xFFC93C),
                      kInk, kRim);
  pt.FillRamp([](Vec2 p) { return SdCircle(p, {0, 0}, 0.64f); }, Hex(0xFFCA28), Hex(0xFFE98A));
  // The ring is centred on the inner disc's edge at 0.64 and covers 0.605 to 0.675, hiding the
  // join between the two golds.
  pt.Fill([](Vec2 p) { return SdRing(p, {0, 0}, 0.64f, 0.035f); }, Hex(0xD98C00));
  pt.Fill(Poly(StarPoints({0, -0.02f}, 0.4f, 0.45f, 5)), Hex(0xF0A000));
  Highlight(pt, {-0.36f, 0.42f}, {0.22f, 0.09f}, 40.0f);
}

void Gem(IconPainter& pt) {
  const Vec4 base = Hex(0xC22EEA);
  const Vec2 l(-0.86f, 0.24f), tl(-0.46f, 0.7f), tr(0.46f, 0.7f), r(0.86f, 0.24f), b(0, -0.88f);
  const Vec2 il(-0.28f, 0.24f), ir(0.28f, 0.24f);
  // The full outline in the base colour goes down first, so the soft edges where two facets meet
  // blend over purple and not over the background. The facets reuse the same named corners; moving
  // one corner moves every facet that touches it.
  pt.FillOutlined(Poly({l, tl, tr, r, b}), base, kInk, kRim);
  pt.Fill(Poly({tl, tr, ir, il}), Shade(base, 1.45f));
  pt.Fill(Poly({l, tl, il}), Shade(base, 1.2f));
  pt.Fill(Poly({r, tr, ir}), Shade(base, 0.9f));
  pt.Fill(Poly({l, il, b}), base);
  pt.Fill(Poly({il, ir, b}), Shade(base, 1.25f));
  pt.Fill(Poly({ir, r, b}), Shade(base, 0.72f));
  Sparkle(pt, {0.5f, 0.62f}, 0.22f);
}

void Booster(IconPainter& pt) {
  const auto bolt = Poly({{0.22f, 0.95f}, {-0.55f, -0.02f}, {-0.06f, -0.02f}, {-0.3f, -0.95f},
                          {0.6f, 0.18f}, {0.1f, 0.18f}, {0.5f, 0.95f}});
  pt.FillRampOutlined(bolt, Hex(0xFF8F00), Hex(0xFFEB3B), kInk, kRim);
  Highlight(pt, {0.08f, 0.55f}, {0.2f, 0.05f}, -52.0f, 0.6f);
}

void Rocket(IconPainter& pt) {
  // The rocket is described upright and each sample point is turned by 45 degrees, which tilts the
  // picture clockwise: the nose at (0, 0.76) lands at about (0.54, 0.54). All parts need the same
  // turn to stay together.
  auto body = [](Vec2 p) { return SdEllipse(Rotate(p, 45), {0, 0.08f}, {0.3f, 0.68f}); };
  auto fins = [](Vec2 p) {
    const Vec2 q = Rotate(p, 45);
    // Mirrored after the turn, so the fins are symmetrical about the rocket's own axis rather than
    // the cell's.
    const Vec2 m(std::abs(q.x), q.y);
    return SdPolygon(m, {{0.2f, -0.15f}, {0.58f, -0.6f}, {0.16f, -0.5f}});
  };
  auto flame = [](Vec2 p) { return SdEllipse(Rotate(p, 45), {0, -0.74f}, {0.15f, 0.26f}); };
  // Painted before the hull, which then covers the flame's upper end: the flame reaches up to
  // -0.48 and the hull down to -0.6 along the axis.
  pt.Fill(flame, Hex(0xFF7043));
  pt.Fill([](Vec2 p) { return SdEllipse(Rotate(p, 45), {0, -0.68f}, {0.08f, 0.15f}); }, Hex(0xFFEB3B));
  pt.FillOutlined([&](Vec2 p) { return Union(body(p), fins(p)); }, Hex(0xE53935), kInk, kRim);
  pt.Fill(fins, Hex(0xE53935));
  pt.Fill(body, Hex(0xF5F5F5));
  // The second term is negative where the turned y exceeds 0.38, so only the nose of the hull is
  // recoloured.
  pt.Fill([&](Vec2 p) { return Intersect(body(p), 0.38f - Rotate(p, 45).y); }, Hex(0xE53935));
  pt.FillOutlined([](Vec2 p) { return SdCircle(Rotate(p, 45), {0, 0.12f}, 0.13f); }, Hex(0x4FC3F7), kInk,
                  0.04f);
}

// Scales the points about the cell's centre. At 0.7 the top corner moves from 0.9 to 0.63, which
// gives Shield an inner panel of the same form with a border around it.
Sdf ShieldShape(float s) {
  std::vector<Vec2> pts = {{-0.72f, 0.72f}, {0, 0.9f}, {0.72f, 0.72f}, {0.7f, 0.05f},
                           {0.45f, -0.5f},  {0, -0.9f}, {-0.45f, -0.5f}, {-0.7f, 0.05f}};
  for (Vec2& v : pts) v *= s;
  return Poly(pts);
}

void Shield(IconPainter& pt) {
  pt.FillRampOutlined(ShieldShape(1.0f), Hex(0x1565C0), Hex(0x42A5F5), kInk, kRim);
  pt.FillRamp(ShieldShape(0.7f), Hex(0x42A5F5), Hex(0x90CAF9));
  pt.Fill(Poly(StarPoints({0, 0.02f}, 0.3f, 0.45f, 5)), Vec4(1, 1, 1, 0.95f));
}

void Magnet(IconPainter& pt) {
  // Keeps the ring's lower half, so the magnet opens upwards. The bars share its centre line and
  // half width, 0.48 and 0.2, and start at 0.04, just under the cut at 0.05, so the joined shape
  // has no seam.
  auto arc = [](Vec2 p) { return Intersect(SdRing(p, {0, 0.05f}, 0.48f, 0.2f), p.y - 0.05f); };
  auto bars = [](Vec2 p) {
    return Union(SdBox(p, {-0.48f, 0.42f}, {0.2f, 0.38f}), SdBox(p, {0.48f, 0.42f}, {0.2f, 0.38f}));
  };
  auto tips = [](Vec2 p) {
    return Union(SdBox(p, {-0.48f, 0.66f}, {0.2f, 0.14f}), SdBox(p, {0.48f, 0.66f}, {0.2f, 0.14f}));
  };
  pt.FillRampOutlined([&](Vec2 p) { return Union(arc(p), bars(p)); }, Hex(0xC62828), Hex(0xEF5350), kInk,
                      kRim);
  pt.Fill(tips, Hex(0xECEFF1));
  Highlight(pt, {-0.5f, -0.12f}, {0.06f, 0.2f}, 20.0f, 0.45f);
}

void Lock(IconPainter& pt) {
  auto shackle = [](Vec2 p) {
    // Here the upper half of the ring is kept. The legs rise to 0.24, past the cut at 0.22, to
    // join it.
    const float top = Intersect(SdRing(p, {0, 0.22f}, 0.36f, 0.1f), 0.22f - p.y);
    const float legs = Union(SdBox(p, {-0.36f, 0.1f}, {0.1f, 0.14f}), SdBox(p, {0.36f, 0.1f}, {0.1f, 0.14f}));
    return Union(top, legs);
  };
  pt.FillRampOutlined(shackle, Hex(0x78909C), Hex(0xCFD8DC), kInk, kRim);
  auto body = [](Vec2 p) { return SdBox(p, {0, -0.36f}, {0.64f, 0.5f}, 0.14f); };
  // Drawn after the shackle so that the body, whose top is at y = 0.14, hides the ends of the
  // legs.
  pt.FillRampOutlined(body, Hex(0xF9A825), Hex(0xFFD54F), kInk, kRim);
  pt.Fill([](Vec2 p) { return Union(SdCircle(p, {0, -0.26f}, 0.12f), SdBox(p, {0, -0.48f}, {0.05f, 0.16f}, 0.04f)); },
          kInk);
  Highlight(pt, {-0.38f, -0.05f}, {0.16f, 0.05f}, 0.0f, 0.5f);
}

// A warning sign: a rounded yellow triangle with an exclamation mark.
void Warning(IconPainter& pt) {
  const auto sign = Poly({{0, 0.86f}, {0.94f, -0.76f}, {-0.94f, -0.76f}});
  // Growing the triangle by 0.05 rounds its points. The closure takes its own copy of the shape.
  pt.FillRampOutlined([sign](Vec2 p) { return sign(p) - 0.05f; }, Hex(0xF57C00), Hex(0xFFD54F), kInk, kRim);
  pt.Fill([](Vec2 p) { return Union(SdBox(p, {0, 0.1f}, {0.09f, 0.3f}, 0.07f), SdCircle(p, {0, -0.46f}, 0.1f)); },
          kInk);
  Highlight(pt, {-0.3f, 0.1f}, {0.16f, 0.05f}, 60.0f, 0.45f);
}

// Both the full and the empty star come from here and differ only in colour, so one can replace
// the other without a shift. Adding 0.02 to the distance shrinks the star slightly before the rim
// is drawn.
void Star(IconPainter& pt, Vec4 bottom, Vec4 top) {
  const auto star = Poly(StarPoints({0, -0.06f}, 0.95f, 0.48f, 5));
  pt.FillRampOutlined([star](Vec2 p) { return star(p) + 0.02f; }, bottom, top, kInk, kRim);
  Highlight(pt, {-0.18f, 0.3f}, {0.16f, 0.06f}, 35.0f, 0.5f);
}

void Chest(IconPainter& pt) {
  auto lid = [](Vec2 p) { return SdBox(p, {0, 0.34f}, {0.84f, 0.3f}, 0.2f); };
  auto body = [](Vec2 p) { return SdBox(p, {0, -0.34f}, {0.84f, 0.44f}, 0.08f); };
  pt.FillOutlined([&](Vec2 p) { return Union(lid(p), body(p)); }, Hex(0x8D4E1F), kInk, kRim);
  pt.FillRamp(body, Hex(0x7A3F16), Hex(0xA85F28));
  // The lid goes over the body, as they overlap between y = 0.04 and 0.1; the dark seam that
  // follows is centred on the lid's lower edge.
  pt.FillRamp(lid, Hex(0xA65E27), Hex(0xD08642));
  pt.Fill([](Vec2 p) { return SdBox(p, {0, 0.04f}, {0.84f, 0.035f}); }, kInk);
  auto bands = [](Vec2 p) {
    return Union(SdBox(p, {-0.5f, 0}, {0.09f, 0.78f}), SdBox(p, {0.5f, 0}, {0.09f, 0.78f}));
  };
  // The bands are plain tall boxes; intersecting them with the chest trims them to its rounded
  // corners and keeps gold off the rim.
  pt.Fill([&](Vec2 p) { return Intersect(bands(p), Union(lid(p), body(p))); }, Hex(0xFFC107));
  pt.FillOutlined([](Vec2 p) { return SdBox(p, {0, 0.02f}, {0.16f, 0.2f}, 0.05f); }, Hex(0xFFD54F), kInk, 0.04f);
  pt.Fill([](Vec2 p) { return SdCircle(p, {0, 0.0f}, 0.05f); }, kInk);
  Highlight(pt, {-0.2f, 0.5f}, {0.35f, 0.05f}, 0.0f, 0.35f);
}

void Heart(IconPainter& pt) {
  pt.FillRampOutlined([](Vec2 p) { return SdHeart(p, {0, -0.02f}, 0.84f); }, Hex(0xC2185B), Hex(0xFF5C8A),
                      kInk, kRim);
  Highlight(pt, {-0.38f, 0.36f}, {0.16f, 0.08f}, 40.0f, 0.6f);
}

void Trophy(IconPainter& pt) {
  auto bowl = [](Vec2 p) {
    // The half disc below y = 0.42 has the same half width as the box above it, 0.55, so the sides
    // run on without a step.
    return Union(SdBox(p, {0, 0.6f}, {0.55f, 0.18f}), Intersect(SdCircle(p, {0, 0.42f}, 0.55f), p.y - 0.42f));
  };
  auto handles = [](Vec2 p) {
    const Vec2 m(std::abs(p.x), p.y);
    // Drops the part of each handle inside x = 0.5. The bowl reaches 0.55 there, so the ends stay
    // joined to it.
    return Intersect(SdRing(m, {0.55f, 0.45f}, 0.22f, 0.07f), 0.5f - m.x);
  };
  auto stem = [](Vec2 p) {
    return Union(SdBox(p, {0, -0.3f}, {0.1f, 0.24f}),
                 Union(SdBox(p, {0, -0.56f}, {0.28f, 0.07f}, 0.03f), SdBox(p, {0, -0.74f}, {0.46f, 0.12f}, 0.05f)));
  };
  pt.FillRampOutlined([&](Vec2 p) { return Union(Union(bowl(p), handles(p)), stem(p)); }, Hex(0xF9A825),
                      Hex(0xFFE082), kInk, kRim);
  // Recolours the lowest box of the stem, so its numbers must stay equal to those used there.
  pt.Fill([](Vec2 p) { return SdBox(p, {0, -0.74f}, {0.46f, 0.12f}, 0.05f); }, Hex(0x8D4E1F));
  pt.Fill(Poly(StarPoints({0, 0.4f}, 0.26f, 0.45f, 5)), Vec4(1, 1, 1, 0.9f));
  Highlight(pt, {-0.3f, 0.55f}, {0.06f, 0.18f}, 0.0f, 0.5f);
}

void Gift(IconPainter& pt) {
  auto box = [](Vec2 p) { return SdBox(p, {0, -0.3f}, {0.7f, 0.52f}, 0.06f); };
  auto lid = [](Vec2 p) { return SdBox(p, {0, 0.3f}, {0.82f, 0.16f}, 0.05f); };
  auto bow = [](Vec2 p) {
    return Union(SdEllipse(Rotate(p - Vec2(-0.25f, 0.62f), 30), {0, 0}, {0.26f, 0.14f}),
                 SdEllipse(Rotate(p - Vec2(0.25f, 0.62f), -30), {0, 0}, {0.26f, 0.14f}));
  };
  pt.FillOutlined([&](Vec2 p) { return Union(Union(box(p), lid(p)), bow(p)); }, Hex(0xE53935), kInk, kRim);
  pt.FillRamp(box, Hex(0xD32F2F), Hex(0xF06262));
  pt.FillRamp(lid, Hex(0xE84E4E), Hex(0xFF8080));
  // The ribbon is cut to box and lid, then the bow is repainted over its upper end, since the
  // first fill made the bow red as well.
  pt.Fill([&](Vec2 p) { return Intersect(SdBox(p, {0, 0}, {0.12f, 0.9f}), Union(box(p), lid(p))); }, Hex(0xFFD54F));
  pt.Fill(bow, Hex(0xFFD54F));
  pt.FillOutlined([](Vec2 p) { return SdCircle(p, {0, 0.55f}, 0.12f); }, Hex(0xFFC107), kInk, 0.04f);
}

void Clock(IconPainter& pt) {
  pt.FillOutlined([](Vec2 p) { return SdCircle(p, {0, 0}, 0.84f); }, Hex(0x42A5F5), kInk, kRim);
  pt.Fill([](Vec2 p) { return SdCircle(p, {0, 0}, 0.66f); }, Hex(0xFAFAFA));
  pt.Fill([](Vec2 p) { return Union(SdSegment(p, {0, 0}, {0, 0.46f}, 0.07f), SdSegment(p, {0, 0}, {0.32f, -0.12f}, 0.07f)); },
          kInk);
  pt.Fill([](Vec2 p) { return SdCircle(p, {0, 0}, 0.1f); }, Hex(0xE53935));
}

void Flag(IconPainter& pt) {
  auto flag = [](Vec2 p) { return SdBox(p, {0.12f, 0.42f}, {0.66f, 0.42f}, 0.04f); };
  pt.FillOutlined([](Vec2 p) { return SdSegment(p, {-0.62f, -0.9f}, {-0.62f, 0.88f}, 0.07f); }, Hex(0x90A4AE), kInk,
                  0.04f);
  // Starts at x = 0.12 - 0.66 = -0.54, right beside the pole, whose edge is at -0.62 + 0.07 =
  // -0.55.
  pt.FillOutlined(flag, Hex(0xFAFAFA), kInk, kRim);
  pt.Fill([&](Vec2 p) {
    // The squares fit the flag exactly: 1.32 / 0.33 = 4 columns from x = -0.54 and 0.84 / 0.28 = 3
    // rows from y = 0. The point (-0.4, 0.1) falls in column 0, row 0 and is dark; (0, 0.1) falls
    // in column 1 and stays white.
    const int cx = static_cast<int>(std::floor((p.x + 0.54f) / 0.33f));
    const int cy = static_cast<int>(std::floor(p.y / 0.28f));
    // The remainder of a negative number is negative in C++, so adding 2 and taking it again gives
    // 0 or 1 also left of or below the flag. The result is a switch, not a distance: -1 lets the
    // flag's own distance through, 1 puts the point outside.
    const float checker = ((cx + cy) % 2 + 2) % 2 == 0 ? -1.0f : 1.0f;
    return Intersect(flag(p), checker);
  }, Hex(0x263238));
}

void Card(IconPainter& pt) {
  auto card = [](Vec2 p) { return SdBox(p, {0, 0}, {0.62f, 0.86f}, 0.12f); };
  pt.FillRampOutlined(card, Hex(0x3949AB), Hex(0x5C6BC0), kInk, kRim);
  pt.Fill([](Vec2 p) { return SdBox(p, {0, 0}, {0.46f, 0.7f}, 0.08f); }, Hex(0xE8EAF6));
  pt.Fill(Poly(StarPoints({0, 0}, 0.36f, 0.45f, 5)), Hex(0xFFC107));
}

}  // namespace

// Most entries store a painting function directly; the two stars need a small closure to supply
// their colours.
std::vector<IconRecipe> ItemIcons() {
  return {
      {"coin", 128, 128, {}, Coin},
      {"gem", 128, 128, {}, Gem},
      {"booster", 128, 128, {}, Booster},
      {"rocket", 128, 128, {}, Rocket},
      {"shield", 128, 128, {}, Shield},
      {"magnet", 128, 128, {}, Magnet},
      {"lock", 128, 128, {}, Lock},
      {"warning", 128, 128, {}, Warning},
      {"star", 128, 128, {}, [](IconPainter& p) { Star(p, Hex(0xFFA000), Hex(0xFFE57F)); }},
      {"star_empty", 128, 128, {}, [](IconPainter& p) { Star(p, Hex(0x78909C), Hex(0xB0BEC5)); }},
      {"chest", 128, 128, {}, Chest},
      {"heart", 128, 128, {}, Heart},
      {"trophy", 128, 128, {}, Trophy},
      {"gift", 128, 128, {}, Gift},
      {"clock", 128, 128, {}, Clock},
      {"flag", 128, 128, {}, Flag},
      {"card", 128, 128, {}, Card},
  };
}

}  // namespace engine::detail
