/*
 * Paints icons from signed distance functions, negative inside a shape and positive outside, in
 * units where the shorter side runs from -1 to 1 and y points up. The fill methods turn the
 * distance at each pixel centre into coverage and blend over what is already there, so call order
 * is layer order. Colours are held premultiplied by alpha until WriteTo converts them to straight
 * 8-bit RGBA in an atlas.
 */
#include "platform/ui/detail/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

Vec4 Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// From 1 up the colour moves towards white: f = 1.25 takes 0.4 to 0.55. Below 1 it is scaled
// towards black.
Vec4 Shade(Vec4 c, float f) {
  if (f >= 1) {
    const float t = f - 1;
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
  }
  return {c.r * f, c.g * f, c.b * f, c.a};
}

float SdCircle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// Exact on the edge but an estimate elsewhere: with radii 1 and 0.5 around the origin, the point
// (2, 0) gives 0.5 though it is 1 away. An outline therefore comes out wider along the long axis.
float SdEllipse(Vec2 p, Vec2 c, Vec2 radii) {
  const Vec2 q = (p - c) / radii;
  return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

float SdBox(Vec2 p, Vec2 c, Vec2 half, float round) {
  const Vec2 d = glm::abs(p - c) - half + Vec2(round);
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float h = Clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f));
  return glm::length(pa - ba * h) - radius;
}

// Needs at least one point. Keeps the smallest squared distance to an edge and flips the sign at
// each edge that a horizontal ray from p crosses, so the winding direction does not matter.
float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  const size_t n = v.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * Clamp01(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f));
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float SdRing(Vec2 p, Vec2 c, float radius, float halfWidth) {
  return std::abs(glm::length(p - c) - radius) - halfWidth;
}

// inner is a fraction of r. For n = 5 it returns 10 points 36 degrees apart, outer and inner in
// turn, starting straight up.
std::vector<Vec2> StarPoints(Vec2 c, float r, float inner, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(n);
    const float rr = i % 2 == 0 ? r : r * inner;
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * rr);
  }
  return pts;
}

float SdHeart(Vec2 p, Vec2 c, float size) {
  // The classic heart distance: unit heart from y = 0 (tip) to about 1.1.
  Vec2 q = (p - c) / size + Vec2(0, 0.55f);
  q.x = std::abs(q.x);
  float d;
  if (q.y + q.x > 1.0f) {
    d = glm::length(q - Vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
  } else {
    const Vec2 a = q - Vec2(0.0f, 1.0f);
    const Vec2 b = q - Vec2(0.5f) * std::max(q.x + q.y, 0.0f);
    d = std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
  }
  return d * size;
}

Vec2 Rotate(Vec2 p, float degrees) {
  const float a = degrees * kDeg2Rad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// px_ is one pixel in shape units: 2 / 64 = 0.03125 for a 128 x 64 icon, whose x then runs from -2
// to 2.
IconPainter::IconPainter(int width, int height)
    : w_(width), h_(height), px_(2.0f / static_cast<float>(std::min(width, height))),
      rgba_(static_cast<size_t>(width * height), Vec4(0)) {}

Vec2 IconPainter::CellPoint(int i, int j) const {
  // The shorter side spans -1..1; the longer one extends past it.
  const float s = static_cast<float>(std::min(w_, h_)) * 0.5f;
  return {(static_cast<float>(i) + 0.5f - static_cast<float>(w_) * 0.5f) / s,
          (static_cast<float>(h_) * 0.5f - static_cast<float>(j) - 0.5f) / s};
}

template <class Coverage>
void IconPainter::Composite(Coverage&& coverage) {
  for (int j = 0; j < h_; ++j) {
    for (int i = 0; i < w_; ++i) {
      const Vec2 p = CellPoint(i, j);
      Vec4 src;
      const float cov = coverage(p, src);
      if (cov <= 0) continue;
      const float a = src.a * cov;
      Vec4& dst = rgba_[static_cast<size_t>(j * w_ + i)];
      dst = Vec4(Vec3(src) * a, a) + dst * (1.0f - a);
    }
  }
}

// Coverage is 0.5 on the edge, 1 from half a pixel inside and 0 from half a pixel outside.
void IconPainter::Fill(const Sdf& shape, Vec4 color) {
  Composite([&](Vec2 p, Vec4& c) {
    c = color;
    return Clamp01(0.5f - shape(p) / px_);
  });
}

void IconPainter::FillRamp(const Sdf& shape, Vec4 bottom, Vec4 top) {
  Composite([&](Vec2 p, Vec4& c) {
    c = bottom + (top - bottom) * Clamp01((p.y + 1.0f) * 0.5f);
    return Clamp01(0.5f - shape(p) / px_);
  });
}

// The grown shape goes down first and the fill covers its middle, so a translucent fill lets the
// outline colour show through.
void IconPainter::FillOutlined(const Sdf& shape, Vec4 color, Vec4 outline, float width) {
  Fill([&](Vec2 p) { return shape(p) - width; }, outline);
  Fill(shape, color);
}

void IconPainter::FillRampOutlined(const Sdf& shape, Vec4 bottom, Vec4 top, Vec4 outline, float width) {
  Fill([&](Vec2 p) { return shape(p) - width; }, outline);
  FillRamp(shape, bottom, top);
}

void IconPainter::FillSoft(const Sdf& shape, Vec4 color, float softness) {
  Composite([&](Vec2 p, Vec4& c) {
    c = color;
    // At least one pixel of softness, which also avoids dividing by zero when softness is 0.
    const float t = Clamp01(0.5f - shape(p) / std::max(softness, px_));
    return t * t * (3.0f - 2.0f * t);
  });
}

void IconPainter::Mask(const Sdf& shape) {
  for (int j = 0; j < h_; ++j) {
    for (int i = 0; i < w_; ++i) {
      // Scaling all four channels alike keeps the colour, since they are premultiplied.
      rgba_[static_cast<size_t>(j * w_ + i)] *= Clamp01(0.5f - shape(CellPoint(i, j)) / px_);
    }
  }
}

// Overwrites the atlas pixels instead of blending. The icon's rectangle at (x, y) must lie inside
// the atlas, whose rgba must already have its full size. Nearly transparent pixels are written as
// white, which avoids dividing by a zero alpha.
void IconPainter::WriteTo(UiImage& atlas, int x, int y) const {
  for (int j = 0; j < h_; ++j) {
    for (int i = 0; i < w_; ++i) {
      const Vec4 c = rgba_[static_cast<size_t>(j * w_ + i)];
      const Vec3 straight = c.a > 1e-5f ? Vec3(c) / c.a : Vec3(1.0f);
      const size_t o = (static_cast<size_t>(y + j) * static_cast<size_t>(atlas.width) +
                        static_cast<size_t>(x + i)) * 4;
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
      atlas.rgba[o + 0] = byte(straight.r);
      atlas.rgba[o + 1] = byte(straight.g);
      atlas.rgba[o + 2] = byte(straight.b);
      atlas.rgba[o + 3] = byte(c.a);
    }
  }
}

}  // namespace engine::detail
