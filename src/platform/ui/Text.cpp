/*
 * Turns a UTF-8 label into textured quads in canvas units. Populate decodes the string, settles
 * the size (FitSize tries the line layout at several), breaks the text into lines, places glyphs
 * from a running pen and then lays shadow, outline and fill over one another. PreferredSize uses
 * the same decoding and line layout, but at fontSize. Line ranges are half-open indices into the
 * decoded code points, not byte offsets, and the layout returns at least one line even for an
 * empty string.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/detail/UiMesh.h"

namespace engine {

using detail::ColorRamp;

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float Measure(const std::u32string& cps, size_t b, size_t e, FontStyle font, float size) {
  const FontAtlas& fa = FontAtlas::Get();
  float w = 0;
  for (size_t i = b; i < e; ++i) {
    w += fa.Advance(font, cps[i], size);
    if (i + 1 < e) w += fa.Kerning(font, cps[i], cps[i + 1], size);
  }
  return w;
}

// Width without the spaces at the end of the line.
Text::Line MakeLine(const std::u32string& cps, size_t b, size_t e, FontStyle font, float size) {
  size_t visibleEnd = e;
  while (visibleEnd > b && IsSpace(cps[visibleEnd - 1])) --visibleEnd;
  return {b, e, Measure(cps, b, visibleEnd, font, size)};
}

// cp and pen are kept because the outline is a separate picture with its own box, which has to be
// placed again from the same origin.
struct GlyphDraw {
  Rect rect;
  Vec4 uv;
  char32_t cp;
  Vec2 pen;  // the glyph's origin, units
};

}  // namespace

Text::Text() { raycastTarget = false; }

std::u32string Text::DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length, 0 for a stray continuation byte. C3 A9 has length
    // 2: C3 leaves 3, and 3 << 6 | 0x29 gives U+00E9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // A malformed or cut-off sequence costs one byte, not its whole claimed length, so decoding
    // can pick up again at the next lead byte.
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::vector<Text::Line> Text::LayoutLines(const std::u32string& cps, FontStyle font, float size,
                                          float maxWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  size_t lastSpace = std::u32string::npos;
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      lines.push_back(MakeLine(cps, begin, i, font, size));
      begin = i + 1;
      lastSpace = std::u32string::npos;
      continue;
    }
    if (IsSpace(cps[i])) {
      lastSpace = i;
      continue;
    }
    // A line keeps at least one character however narrow the limit, so every break moves forward
    // and the loop ends.
    if (maxWidth <= 0 || i == begin) continue;
    if (Measure(cps, begin, i + 1, font, size) <= maxWidth + 0.01f) continue;
    // Too wide: break at the last space, or inside the word when there is none.
    const size_t cut = lastSpace != std::u32string::npos && lastSpace > begin ? lastSpace : i;
    // With 10-unit characters, no kerning and a limit of 35, "aa bb" breaks at i = 3 (40 units):
    // cut is 2, the line is "aa", and begin moves on to 3.
    lines.push_back(MakeLine(cps, begin, cut, font, size));
    lines.back().splitsWord = cut == i;
    begin = cut;
    while (begin < cps.size() && IsSpace(cps[begin])) ++begin;
    lastSpace = std::u32string::npos;
    i = begin - 1;  // the loop continues at the new line's first character
  }
  return lines;
}

float Text::FitSize(const std::u32string& cps, const Rect& r) const {
  auto fits = [&](float size) {
    const auto lines = LayoutLines(cps, font, size, wordWrap ? r.width : 0);
    const FontMetrics m = FontAtlas::Get().Metrics(font, size);
    const float height = m.ascent + m.descent + static_cast<float>(lines.size() - 1) * m.lineHeight() * lineSpacing;
    if (height > r.height + 0.01f) return false;
    for (const Line& l : lines) {
      // A split word counts as not fitting although its pieces are narrow enough, so the search
      // goes on to sizes where whole words fit.
      if (l.width > r.width + 0.01f || l.splitsWord) return false;
    }
    return true;
  };
  // The starting lo is not tested: text too large even at that size still gets it, rounded down.
  // From 10 to 40 the gap of 30 halves to about 0.47 in six steps.
  float lo = std::min(minFontSize, fontSize), hi = fontSize;
  if (fits(hi)) return hi;
  for (int step = 0; step < 12 && hi - lo > 0.5f; ++step) {
    const float mid = (lo + hi) * 0.5f;
    (fits(mid) ? lo : hi) = mid;
  }
  return std::floor(lo);
}

Vec2 Text::PreferredSize() const {
  const std::u32string cps = DecodeUtf8(text);
  const RectTransform* rt = rectTransform();
  const float width = wordWrap && rt ? rt->rect().width : 0;
  const auto lines = LayoutLines(cps, font, fontSize, width);
  const FontMetrics m = FontAtlas::Get().Metrics(font, fontSize);
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  return {w, m.ascent + m.descent + static_cast<float>(lines.size() - 1) * m.lineHeight() * lineSpacing};
}

void Text::Populate(detail::UiMesh& mesh, const detail::GraphicContext& ctx) {
  FontAtlas& fa = FontAtlas::Get();
  const Rect& r = ctx.rect;
  const std::u32string cps = DecodeUtf8(text);
  const float size = bestFit ? FitSize(cps, r) : fontSize;
  // Stored before the early return, so resolvedFontSize() is current even when nothing is drawn.
  resolvedSize_ = size;
  if ((cps.empty() && !caret) || size <= 0 || !fa.Loaded(font)) return;

  const FontMetrics m = fa.Metrics(font, size);
  const float lineH = m.lineHeight() * lineSpacing;
  const auto lines = LayoutLines(cps, font, size, wordWrap ? r.width : 0);
  const float blockH = m.ascent + m.descent + static_cast<float>(lines.size() - 1) * lineH;
  // Relies on TextAnchor listing three rows of three: MiddleRight is 5, giving row 1 and column 2.
  const int row = static_cast<int>(alignment) / 3;
  const int col = static_cast<int>(alignment) % 3;
  const float top = row == 0 ? r.y + r.height : row == 1 ? r.center().y + blockH * 0.5f : r.y + blockH;
  const int bucket = FontAtlas::BucketFor(size * ctx.pixelsPerUnit);
  // Glyph boxes come at the bucket's scale and k brings them to canvas units; at size 40 a bucket
  // of 64 would give 0.625.
  const float k = size / static_cast<float>(bucket);

  std::vector<GlyphDraw> glyphs;
  Vec2 pen{0, 0};
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    const float x0 = col == 0 ? r.x : col == 1 ? r.center().x - line.width * 0.5f : r.x + r.width - line.width;
    pen = {x0, top - m.ascent - static_cast<float>(li) * lineH};
    for (size_t i = line.begin; i < line.end; ++i) {
      GlyphQuad q;
      if (fa.Glyph(font, cps[i], bucket, q)) {
        glyphs.push_back(
            {Rect::FromMinMax(pen + Vec2(q.box.x, q.box.y) * k, pen + Vec2(q.box.z, q.box.w) * k), q.uv, cps[i], pen});
      }
      // Trailing spaces are left out of line.width but still move the pen, so the caret follows a
      // typed space without shifting the alignment.
      pen.x += fa.Advance(font, cps[i], size);
      if (i + 1 < line.end) pen.x += fa.Kerning(font, cps[i], cps[i + 1], size);
    }
  }

  mesh.Use(&fa.image());
  // Each layer covers all glyphs before the next begins, so one glyph's outline can't hide its
  // neighbour's fill.
  auto layer = [&](Vec2 offset, Vec4 c) {
    for (const GlyphDraw& g : glyphs) {
      mesh.AddQuad({g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height}, g.uv,
                   ColorRamp::Solid(c));
    }
  };
  if (shadowColor.a > 0) layer(shadowOffset, {Vec3(shadowColor), shadowColor.a * color.a});
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // The glyph laid around itself in 8 or 16 directions (and at half the
    // width too when the outline is wide), one picture per glyph from the
    // atlas rather than a copy per direction.
    const float px = outlineWidth * ctx.pixelsPerUnit;
    const int dirs = px <= 2.5f ? 8 : 16;
    const int rings = px > 6 ? 2 : 1;
    const Vec4 oc{Vec3(outlineColor), outlineColor.a * color.a};
    for (const GlyphDraw& g : glyphs) {
      GlyphQuad q;
      if (!fa.OutlinedGlyph(font, g.cp, bucket, outlineWidth / k, dirs, rings, q)) continue;
      mesh.AddQuad(Rect::FromMinMax(g.pen + Vec2(q.box.x, q.box.y) * k, g.pen + Vec2(q.box.z, q.box.w) * k), q.uv,
                   ColorRamp::Solid(oc));
    }
  }
  layer({0, 0}, color);
  if (caret) {
    const float w = std::max(3.0f, size * 0.08f);
    // With no image set, the draw list builder can keep this quad on the preceding command's atlas
    // when that has a white texel.
    mesh.Use(nullptr);
    mesh.AddQuad({pen.x + w * 0.5f, pen.y - m.descent * 0.5f, w, m.ascent * 0.9f + m.descent * 0.5f},
                 {detail::kPlainU, 0, 0, 0}, ColorRamp::Solid(color));
  }
}

}  // namespace engine
