#include "platform/ui/detail/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiAtlas.h"

namespace engine::detail {

Vec4 ColorRamp::At(float y) const {
  if (bottom == top || y1 == y0) return bottom;
  const float t = Clamp01((y - y0) / (y1 - y0));
  return bottom + (top - bottom) * t;
}

MeshBatch& UiMesh::Current() {
  if (batches_.empty()) batches_.emplace_back();
  return batches_.back();
}

void UiMesh::Use(const UiImage* image) {
  if (!batches_.empty()) {
    MeshBatch& b = batches_.back();
    if (b.image == image || image == nullptr) return;
    if (b.image == nullptr) {
      b.image = image;  // plain vertices sit on the image's white texel
      return;
    }
  }
  batches_.emplace_back();
  batches_.back().image = image;
}

std::uint32_t UiMesh::AddVertex(Vec2 pos, Vec2 uv, Vec4 color) {
  MeshBatch& b = Current();
  b.vertices.push_back({pos, uv, color});
  return static_cast<std::uint32_t>(b.vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  auto& idx = Current().indices;
  idx.push_back(a);
  idx.push_back(b);
  idx.push_back(c);
}

void UiMesh::AddQuad(const Rect& r, Vec4 uv, const ColorRamp& color) {
  const bool plain = uv.x < 0;
  auto uvAt = [&](float u, float v) { return plain ? Vec2(kPlainU, 0) : Vec2(u, v); };
  const Vec2 lo = r.min();
  const Vec2 hi = r.max();
  const auto a = AddVertex(lo, uvAt(uv.x, uv.w), color.At(lo.y));
  const auto b = AddVertex({lo.x, hi.y}, uvAt(uv.x, uv.y), color.At(hi.y));
  const auto c = AddVertex(hi, uvAt(uv.z, uv.y), color.At(hi.y));
  const auto d = AddVertex({hi.x, lo.y}, uvAt(uv.z, uv.w), color.At(lo.y));
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void UiMesh::AddSliced(const Rect& r, Vec4 border, Vec4 uv, Vec4 uvBorder, const ColorRamp& color) {
  // Borders shrink together when the rectangle is smaller than both of them.
  const float sx = border.x + border.z > r.width && border.x + border.z > 0
                       ? r.width / (border.x + border.z) : 1.0f;
  const float sy = border.y + border.w > r.height && border.y + border.w > 0
                       ? r.height / (border.y + border.w) : 1.0f;
  const float xs[4] = {r.x, r.x + border.x * sx, r.x + r.width - border.z * sx, r.x + r.width};
  const float ys[4] = {r.y, r.y + border.y * sy, r.y + r.height - border.w * sy, r.y + r.height};
  const float us[4] = {uv.x, uv.x + uvBorder.x, uv.z - uvBorder.z, uv.z};
  // v grows downwards in the image: the bottom edge is uv.w.
  const float vs[4] = {uv.w, uv.w - uvBorder.y, uv.y + uvBorder.w, uv.y};
  std::uint32_t id[4][4];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) id[j][i] = AddVertex({xs[i], ys[j]}, {us[i], vs[j]}, color.At(ys[j]));
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      AddTriangle(id[j][i], id[j + 1][i], id[j + 1][i + 1]);
      AddTriangle(id[j][i], id[j + 1][i + 1], id[j][i + 1]);
    }
  }
}

void UiMesh::AddConvexPolygon(const std::vector<Vec2>& pts, const ColorRamp& color, float feather) {
  const size_t n = pts.size();
  if (n < 3) return;
  // Vertex normals from the two adjacent edge normals (mitred), outward for
  // a counter-clockwise polygon.
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = pts[(i + n - 1) % n];
    const Vec2 next = pts[(i + 1) % n];
    Vec2 e0 = pts[i] - prev;
    Vec2 e1 = next - pts[i];
    Vec2 n0 = glm::length(e0) > 1e-6f ? glm::normalize(Vec2(e0.y, -e0.x)) : Vec2(0);
    Vec2 n1 = glm::length(e1) > 1e-6f ? glm::normalize(Vec2(e1.y, -e1.x)) : Vec2(0);
    Vec2 avg = n0 + n1;
    const float len2 = glm::dot(avg, avg);
    normals[i] = len2 > 1e-6f ? avg * (2.0f / std::max(len2, 0.5f)) : n0;
  }
  const float h = feather * 0.5f;
  const Vec2 plain(kPlainU, 0);
  std::vector<std::uint32_t> inner(n), outer(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 pi = pts[i] - normals[i] * h;
    const Vec2 po = pts[i] + normals[i] * h;
    Vec4 co = color.At(po.y);
    co.a = 0;
    inner[i] = AddVertex(pi, plain, color.At(pi.y));
    outer[i] = AddVertex(po, plain, co);
  }
  // A zigzag strip between the two ends of the outline: no vertex shared by
  // many sliver triangles (software rasterisers blend those twice).
  size_t i = 0, j = n - 1;
  while (j > i + 1) {
    AddTriangle(inner[i], inner[i + 1], inner[j]);
    ++i;
    if (j > i + 1) {
      AddTriangle(inner[i], inner[j - 1], inner[j]);
      --j;
    }
  }
  if (feather <= 0) return;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    AddTriangle(inner[i], outer[i], outer[j]);
    AddTriangle(inner[i], outer[j], inner[j]);
  }
}

int CornerSegments(float radiusPixels) {
  // Each chord of the quarter circle may stand at most kCornerSag pixels
  // inside the arc: under the one-pixel soft edge that is invisible, and a
  // big round button needs about half the triangles of one per 2.5 pixels.
  constexpr float kCornerSag = 0.2f;
  if (radiusPixels <= kCornerSag) return 2;
  const float step = 2.0f * std::acos(1.0f - kCornerSag / radiusPixels);
  return std::clamp(static_cast<int>(std::ceil(kPi * 0.5f / step)), 2, 24);
}

std::vector<Vec2> RoundedRectPoints(const Rect& r, float radius, float pixelsPerUnit) {
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (rad <= 0) return {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  const int seg = CornerSegments(rad * pixelsPerUnit);
  const Vec2 centres[4] = {{r.x + r.width - rad, r.y + rad},
                           {r.x + r.width - rad, r.y + r.height - rad},
                           {r.x + rad, r.y + r.height - rad},
                           {r.x + rad, r.y + rad}};
  std::vector<Vec2> pts;
  pts.reserve(static_cast<size_t>(4 * (seg + 1)));
  for (int c = 0; c < 4; ++c) {
    // Corner c sweeps from -90 + 90c to 90c degrees.
    const float a0 = (-90.0f + 90.0f * static_cast<float>(c)) * kDeg2Rad;
    for (int s = 0; s <= seg; ++s) {
      const float a = a0 + (kPi * 0.5f) * static_cast<float>(s) / static_cast<float>(seg);
      pts.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * rad);
    }
  }
  return pts;
}

void UiMesh::AddRoundedRect(const Rect& r, float radius, const ColorRamp& color, float feather,
                            float pixelsPerUnit, const Rect& covered) {
  if (r.width <= 0 || r.height <= 0) return;
  if (!AddCorneredRect(r, radius, color, feather, pixelsPerUnit, covered)) {
    AddConvexPolygon(RoundedRectPoints(r, radius, pixelsPerUnit), color, feather);
  }
}

// The same shape as the polygon with its soft rim, in 11 quads: a kept
// quarter disc at each corner, a one-pixel ramp along each straight side and
// the inside as a cross. Only for a rim of one pixel and a corner the atlas keeps.
Rect UiMesh::OpaqueCore(const Rect& r, float radius, float feather) {
  // The larger of the two arms of the cross between the corners.
  const float h = feather * 0.5f;
  const float rad = std::max(std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f), h);
  const Rect band{r.x + h, r.y + rad, r.width - 2 * h, r.height - 2 * rad};
  const Rect column{r.x + rad, r.y + h, r.width - 2 * rad, r.height - 2 * h};
  const auto area = [](const Rect& b) { return b.width > 0 && b.height > 0 ? b.width * b.height : 0.0f; };
  const Rect& core = area(band) >= area(column) ? band : column;
  return area(core) > 0 ? core : Rect{};
}

bool UiMesh::AddCorneredRect(const Rect& r, float radius, const ColorRamp& color, float feather,
                             float pixelsPerUnit, const Rect& covered) {
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  const float featherPx = feather * pixelsPerUnit;
  if (featherPx < 0.99f || featherPx > 1.01f) return false;
  const UiCorner* corner = UiAtlas::Get().Corner(rad * pixelsPerUnit);
  const float h = feather * 0.5f;
  if (!corner || rad < 2 * h) return false;
  Use(&UiAtlas::Get().image());
  const Vec2 plain(kPlainU, 0);
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  auto quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, float aa, float ab, float ac,
                  float ad) {
    auto vertex = [&](Vec2 p, Vec2 uv, float alpha) {
      Vec4 col = color.At(p.y);
      col.a *= alpha;
      return AddVertex(p, uv, col);
    };
    const auto ia = vertex(a, ua, aa), ib = vertex(b, ub, ab), ic = vertex(c, uc, ac), id = vertex(d, ud, ad);
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
  };
  // An inside box, less what `covered` hides: up to four pieces around it.
  auto box = [&](float ax, float ay, float bx, float by) {
    if (bx - ax <= 0 || by - ay <= 0) return;
    auto piece = [&](float px, float py, float qx, float qy) {
      if (qx - px > 0 && qy - py > 0) quad({px, py}, {px, qy}, {qx, qy}, {qx, py}, plain, plain, plain, plain, 1, 1, 1, 1);
    };
    const float hx = std::max(ax, covered.x), hy = std::max(ay, covered.y);
    const float kx = std::min(bx, covered.x + covered.width), ky = std::min(by, covered.y + covered.height);
    if (covered.width <= 0 || covered.height <= 0 || kx <= hx || ky <= hy) {
      piece(ax, ay, bx, by);
      return;
    }
    piece(ax, ay, bx, hy);  // below the hidden part
    piece(ax, ky, bx, by);  // above it
    piece(ax, hy, hx, ky);  // beside it
    piece(kx, hy, bx, ky);
  };
  // Corners: the picture's centre at the arc's centre, its far side on the
  // rim's outer edge, facing out along both axes.
  const float e = rad + h;
  const Vec2 uc(corner->uv.x, corner->uv.y), uf(corner->uv.z, corner->uv.w);
  const Vec2 centres[4] = {{x0 + rad, y0 + rad}, {x1 - rad, y0 + rad}, {x1 - rad, y1 - rad}, {x0 + rad, y1 - rad}};
  const Vec2 out[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 c = centres[i], o = out[i] * e;
    quad(c, {c.x + o.x, c.y}, c + o, {c.x, c.y + o.y}, uc, {uf.x, uc.y}, uf, {uc.x, uf.y}, 1, 1, 1, 1);
  }
  // The straight sides' rims, opaque inside, clear outside.
  quad({x0 + rad, y0 - h}, {x0 + rad, y0 + h}, {x1 - rad, y0 + h}, {x1 - rad, y0 - h}, plain, plain, plain, plain, 0, 1,
       1, 0);
  quad({x0 + rad, y1 - h}, {x0 + rad, y1 + h}, {x1 - rad, y1 + h}, {x1 - rad, y1 - h}, plain, plain, plain, plain, 1, 0,
       0, 1);
  quad({x0 - h, y0 + rad}, {x0 - h, y1 - rad}, {x0 + h, y1 - rad}, {x0 + h, y0 + rad}, plain, plain, plain, plain, 0, 0,
       1, 1);
  quad({x1 - h, y0 + rad}, {x1 - h, y1 - rad}, {x1 + h, y1 - rad}, {x1 + h, y0 + rad}, plain, plain, plain, plain, 1, 1,
       0, 0);
  // The inside: a column between the corners, and the two beside it.
  box(x0 + rad, y0 + h, x1 - rad, y1 - h);
  box(x0 + h, y0 + rad, x0 + rad, y1 - rad);
  box(x1 - rad, y0 + rad, x1 - h, y1 - rad);
  return true;
}

UiMesh::Mark UiMesh::mark() const {
  if (batches_.empty()) return {0, 0};
  return {batches_.size() - 1, batches_.back().indices.size()};
}

bool UiMesh::empty() const {
  for (const auto& b : batches_) {
    if (!b.indices.empty()) return false;
  }
  return true;
}

namespace {

MeshVertex LerpVertex(const MeshVertex& a, const MeshVertex& b, float t) {
  MeshVertex v;
  v.pos = a.pos + (b.pos - a.pos) * t;
  v.uv = a.uv.x < 0 ? a.uv : a.uv + (b.uv - a.uv) * t;
  v.color = a.color + (b.color - a.color) * t;
  return v;
}

// Sutherland-Hodgman against each plane of a convex region.
std::vector<MeshVertex> ClipPolygon(std::vector<MeshVertex> poly, const ConvexRegion& region) {
  for (const HalfPlane& hp : region) {
    if (poly.empty()) break;
    std::vector<MeshVertex> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const MeshVertex& a = poly[i];
      const MeshVertex& b = poly[(i + 1) % poly.size()];
      const float da = hp.Eval(a.pos);
      const float db = hp.Eval(b.pos);
      if (da >= 0) out.push_back(a);
      if ((da >= 0) != (db >= 0)) out.push_back(LerpVertex(a, b, da / (da - db)));
    }
    poly = std::move(out);
  }
  return poly;
}

}  // namespace

void UiMesh::ClipSince(Mark m, const std::vector<ConvexRegion>& regions) {
  for (size_t bi = m.batch; bi < batches_.size(); ++bi) {
    MeshBatch& b = batches_[bi];
    const size_t first = bi == m.batch ? m.index : 0;
    std::vector<std::uint32_t> tris(b.indices.begin() + static_cast<long>(first), b.indices.end());
    b.indices.resize(first);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const std::vector<MeshVertex> tri = {b.vertices[tris[t]], b.vertices[tris[t + 1]],
                                           b.vertices[tris[t + 2]]};
      for (const ConvexRegion& region : regions) {
        const auto poly = ClipPolygon(tri, region);
        if (poly.size() < 3) continue;
        const auto base = static_cast<std::uint32_t>(b.vertices.size());
        b.vertices.insert(b.vertices.end(), poly.begin(), poly.end());
        for (std::uint32_t k = 1; k + 1 < poly.size(); ++k) {
          b.indices.insert(b.indices.end(), {base, base + k, base + k + 1});
        }
      }
    }
  }
}

}  // namespace engine::detail
