/*
 * Turns an image's settings into triangles, with Populate in charge. It adds the shadow first,
 * then either a picture or a layered shape, and for a partly filled image cuts down what was added
 * since the shadow. The fill helpers describe the part to keep as a list of convex regions, each
 * made of half-planes. A texture of the image's own wins over a registered picture, and that over
 * an atlas sprite. The alpha of color scales each layer, so the parts fade together.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiPictures.h"
#include "platform/ui/detail/UiMesh.h"

namespace engine {

using detail::ColorRamp;
using detail::ConvexRegion;
using detail::HalfPlane;

namespace {

// Margins larger than the rectangle give a size of zero, never a negative one.
Rect Inset(const Rect& r, float left, float bottom, float right, float top) {
  return {r.x + left, r.y + bottom, std::max(0.0f, r.width - left - right),
          std::max(0.0f, r.height - bottom - top)};
}

Vec4 WithAlpha(Vec4 c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Keeps the points left of the ray from c along d (counter-clockwise side).
HalfPlane LeftOf(Vec2 c, Vec2 d) {
  const Vec2 n(-d.y, d.x);
  return {n, -glm::dot(n, c)};
}

// Radial fill in the rectangle's normalised space (a square from -1 to 1), so
// that a quarter of the turn covers a quarter of any rectangle.
std::vector<ConvexRegion> RadialRegions(const Rect& r, int origin, float amount, bool clockwise) {
  static constexpr float kStartDeg[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
  const Vec2 c = r.center();
  const Vec2 half = r.size() * 0.5f;
  auto dir = [&](float deg) {
    const float a = deg * kDeg2Rad;
    return Vec2(std::cos(a) * half.x, std::sin(a) * half.y);
  };
  const float start = kStartDeg[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.0f;
  std::vector<ConvexRegion> out;
  // Pieces span at most a quarter turn, because two half-planes meet in a wedge only below a half
  // turn. At amount 0.375 clockwise from the top, the 135 degrees become one piece from 0 to 90
  // and one from -45 to 0.
  for (float done = 0; done < sweep - 1e-4f; done += 90.0f) {
    const float piece = std::min(90.0f, sweep - done);
    // Counter-clockwise bounds [a0, a1] of this piece.
    const float a0 = clockwise ? start - done - piece : start + done;
    const float a1 = a0 + piece;
    const Vec2 d1 = dir(a1);
    out.push_back({LeftOf(c, dir(a0)), LeftOf(c, -d1)});
  }
  return out;
}

// A straight fill needs one half-plane, its normal and offset chosen so that kept points give zero
// or more. For x = 10, width = 200 and amount = 0.25, a left origin keeps x up to 60 and a right
// origin keeps x from 160.
std::vector<ConvexRegion> FillRegions(const Rect& r, FillMethod method, int origin, float amount,
                                      bool clockwise) {
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == static_cast<int>(OriginHorizontal::Right)) {
        return {{{{1, 0}, -(r.x + r.width * (1 - amount))}}};
      }
      return {{{{-1, 0}, r.x + r.width * amount}}};
    case FillMethod::Vertical:
      if (origin == static_cast<int>(OriginVertical::Top)) {
        return {{{{0, 1}, -(r.y + r.height * (1 - amount))}}};
      }
      return {{{{0, -1}, r.y + r.height * amount}}};
    case FillMethod::Radial360:
      return RadialRegions(r, origin, amount, clockwise);
  }
  return {};
}

}  // namespace

void Image::PopulateShadow(detail::UiMesh& mesh, const detail::GraphicContext& ctx) const {
  const UiAtlas& atlas = UiAtlas::Get();
  const UiSprite* s = atlas.Find("shadow");
  if (!s || shadowColor.a <= 0 || shadowSize <= 0) return;
  const Rect& r = ctx.rect;
  // The sprite's visible edge sits 24 px inside it and its slices are 48 px.
  const float k = shadowSize / 24.0f;
  const ColorRamp shade = ColorRamp::Solid(WithAlpha(shadowColor, color.a));
  if (!texture && sprite.empty() && cornerRadius > kShadowSpriteCorner * k) {
    // A shape rounder than the sprite's corner (a round button) would cast a
    // square shadow from it: it casts its own outline instead, with an edge
    // that fades over the shadow's width.
    const float grow = shadowSize * 0.5f;
    const Rect sr{r.x + shadowOffset.x - grow, r.y + shadowOffset.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    mesh.Use(nullptr);
    mesh.AddRoundedRect(sr, cornerRadius + grow, shade, shadowSize, ctx.pixelsPerUnit);
    return;
  }
  // Grown by 24 * k on each side so that the sprite's visible edge lands on the offset rectangle:
  // a shadowSize of 12 gives k = 0.5 and 12 units.
  Rect sr{r.x + shadowOffset.x - 24 * k, r.y + shadowOffset.y - 24 * k, r.width + 48 * k, r.height + 48 * k};
  const Vec2 texel(1.0f / static_cast<float>(atlas.image().width), 1.0f / static_cast<float>(atlas.image().height));
  const Vec4 uvBorder(s->border.x * texel.x, s->border.y * texel.y, s->border.z * texel.x, s->border.w * texel.y);
  mesh.Use(&atlas.image());
  mesh.AddSliced(sr, s->border * k, s->uv, uvBorder, shade);
}

void Image::PopulateShape(detail::UiMesh& mesh, const detail::GraphicContext& ctx) const {
  // One screen pixel in canvas units, so 0.5 at two pixels per unit. The lower limit avoids a
  // division by zero.
  const float feather = 1.0f / std::max(ctx.pixelsPerUnit, 1e-3f);
  // The layers stack outline, lip, face. Where the face is opaque it hides
  // the layers under it wholly, so their insides are not drawn there; not
  // for a filled shape (its fill uncovers them as it goes) or one with an
  // effect (a dissolve, a blur).
  Rect face = ctx.rect;
  // The face is worked out ahead, by the same steps as the drawing below, because the lower layers
  // need to know what it hides; both must change together. A 200 x 80 image with outline 4 and lip
  // 10 has a 192 x 62 face.
  float faceRadius = cornerRadius;
  if (outlineWidth > 0) {
    face = Inset(face, outlineWidth, outlineWidth, outlineWidth, outlineWidth);
    faceRadius = std::max(0.0f, faceRadius - outlineWidth);
  }
  // The lip is capped at the face's height, since Inset would otherwise move the bottom edge above
  // the top.
  if (lipHeight > 0) face = Inset(face, 0, std::min(lipHeight, face.height), 0, 0);
  const bool faceOpaque = color.a * ctx.opacity >= 1.0f && (!gradient || gradientTop.a >= 1.0f) &&
                          type != ImageType::Filled && effect == UiEffect{};
  const Rect hidden = faceOpaque ? detail::UiMesh::OpaqueCore(face, faceRadius, feather) : Rect{};

  Rect r = ctx.rect;
  float radius = cornerRadius;
  mesh.Use(nullptr);
  if (outlineWidth > 0) {
    mesh.AddRoundedRect(r, radius, ColorRamp::Solid(WithAlpha(outlineColor, color.a)), feather,
                        ctx.pixelsPerUnit, hidden);
    r = Inset(r, outlineWidth, outlineWidth, outlineWidth, outlineWidth);
    radius = std::max(0.0f, radius - outlineWidth);
  }
  if (lipHeight > 0) {
    const Vec4 lip = lipColor.a > 0 ? WithAlpha(lipColor, color.a)
                                    : Vec4(Vec3(color) * 0.75f, color.a);
    // The lip is drawn over the whole inner rectangle; the face, raised from the bottom and laid
    // on top, leaves it showing as a band.
    mesh.AddRoundedRect(r, radius, ColorRamp::Solid(lip), feather, ctx.pixelsPerUnit, hidden);
    r = Inset(r, 0, std::min(lipHeight, r.height), 0, 0);
  }
  // By now r is the face, so the gradient spans the face alone and not the lip or outline.
  const ColorRamp ramp = gradient ? ColorRamp{color, WithAlpha(gradientTop, color.a), r.y, r.y + r.height}
                                  : ColorRamp::Solid(color);
  mesh.AddRoundedRect(r, radius, ramp, feather, ctx.pixelsPerUnit);
}

bool Image::PopulatePicture(detail::UiMesh& mesh, const Rect& r) const {
  const UiImage* img = nullptr;
  Vec4 uv{0, 0, 1, 1};
  Vec2 pixels{0, 0};
  Vec4 border{0, 0, 0, 0};
  if (texture) {
    img = texture.get();
    pixels = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  } else if (const UiImage* picture = UiPictures::Find(sprite)) {
    img = picture;
    pixels = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
  } else {
    const UiAtlas& atlas = UiAtlas::Get();
    const UiSprite* s = atlas.Find(sprite);
    if (!s) {
      static std::set<std::string> warned;
      if (warned.insert(sprite).second) Log::Warn("no UI sprite named '", sprite, "' (", gameObject().name, ")");
      return false;
    }
    img = &atlas.image();
    uv = s->uv;
    pixels = s->pixelSize;
    border = s->border;
  }
  if (!img || img->width <= 0 || img->height <= 0) return false;
  const ColorRamp ramp = gradient ? ColorRamp{color, WithAlpha(gradientTop, color.a), r.y, r.y + r.height}
                                  : ColorRamp::Solid(color);
  mesh.Use(img);
  // Only atlas sprites bring a border here, so a Sliced texture or registered picture falls
  // through to the single quad.
  if (type == ImageType::Sliced && border != Vec4(0)) {
    const Vec2 texel(1.0f / static_cast<float>(img->width), 1.0f / static_cast<float>(img->height));
    // sliceScale resizes the drawn border only; the uv border still covers the same source pixels.
    mesh.AddSliced(r, border * sliceScale, uv,
                   {border.x * texel.x, border.y * texel.y, border.z * texel.x, border.w * texel.y}, ramp);
    return true;
  }
  Rect q = r;
  if (preserveAspect && pixels.x > 0 && pixels.y > 0 && r.width > 0 && r.height > 0) {
    const float aspect = pixels.x / pixels.y;
    // The side that is too long shrinks: a square picture in a 200 x 100 rectangle becomes 100 x
    // 100, moved right by 50.
    if (r.width / r.height > aspect) {
      q.width = r.height * aspect;
    } else {
      q.height = r.width / aspect;
    }
    q.x = r.x + (r.width - q.width) * 0.5f;
    q.y = r.y + (r.height - q.height) * 0.5f;
  }
  mesh.AddQuad(q, uv, ramp);
  return true;
}

void Image::Populate(detail::UiMesh& mesh, const detail::GraphicContext& ctx) {
  const Rect& r = ctx.rect;
  if (r.width <= 0 || r.height <= 0) return;
  if (type != ImageType::Filled || fillAmount > 0) PopulateShadow(mesh, ctx);
  // Taken after the shadow is added, so a partial fill cuts the picture or shape but leaves the
  // shadow whole.
  const auto mark = mesh.mark();
  const bool picture = texture || !sprite.empty();
  if (picture) {
    if (!PopulatePicture(mesh, r)) return;
  } else {
    PopulateShape(mesh, ctx);
  }
  if (type == ImageType::Filled && fillAmount < 1.0f) {
    const float amount = Clamp01(fillAmount);
    // A fill amount that clamps to zero passes an empty list, meaning no region is kept.
    mesh.ClipSince(mark, amount <= 0 ? std::vector<ConvexRegion>{}
                                     : FillRegions(r, fillMethod, fillOrigin, amount, fillClockwise));
  }
}

}  // namespace engine
