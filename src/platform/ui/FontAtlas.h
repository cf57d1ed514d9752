#pragma once
// The UI's two typefaces (DejaVu Sans and DejaVu Sans Bold), measured in
// canvas units and rasterised on demand into one growing RGBA glyph atlas
// (white, coverage in alpha). Glyphs are rasterised at a few pixel sizes
// ("buckets") and drawn scaled, so text that scales in a tween does not fill
// the atlas with every size in between.
#include <cstdint>
#include <memory>

#include "platform/render/UiDrawList.h"

namespace engine {

enum class FontStyle { Regular, Bold };

struct FontMetrics {
  float ascent = 0;   // above the baseline, units
  float descent = 0;  // below the baseline, units (positive)
  float lineGap = 0;  // units
  float lineHeight() const { return ascent + descent + lineGap; }
};

struct GlyphQuad {
  Vec4 box{0, 0, 0, 0};  // x0, y0 (bottom), x1, y1 (top) in bucket pixels from the pen, y up
  Vec4 uv{0, 0, 0, 0};   // u0, v0 (top-left), u1, v1 (bottom-right)
};

class FontAtlas {
 public:
  // The fonts of this process, loaded on first use.
  static FontAtlas& Get();
  ~FontAtlas();

  // False when the font file could not be read (logged once); text in that
  // style then draws nothing.
  bool Loaded(FontStyle style) const;
  // Horizontal advance of a character at `size` units per em.
  float Advance(FontStyle style, char32_t cp, float size) const;
  float Kerning(FontStyle style, char32_t left, char32_t right, float size) const;
  FontMetrics Metrics(FontStyle style, float size) const;

  // The raster size used for text that covers pixelSize screen pixels per em.
  static int BucketFor(float pixelSize);
  // The glyph at a bucket size, rasterised if new; false for a glyph without
  // pixels (a space) or a missing font.
  bool Glyph(FontStyle style, char32_t cp, int bucket, GlyphQuad& out);
  // The glyph's outline as one picture: the glyph laid over itself `dirs`
  // times around each of `rings` circles (radius / rings apart, out to
  // `radius` bucket pixels), as that many copies blended one over another
  // would cover. Its box is the glyph's grown by the radius.
  bool OutlinedGlyph(FontStyle style, char32_t cp, int bucket, float radius, int dirs, int rings, GlyphQuad& out);

  const UiImage& image() const;
  // Changes whenever the atlas grows or starts again, which moves every
  // glyph's uv: a draw list built across such a change is built again.
  std::uint64_t layoutEpoch() const;
  // uv of a white texel, for plain-colour triangles drawn with the glyphs.
  Vec2 whiteUv() const;

 private:
  FontAtlas();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
