/*
 * Keeps glyph pictures in one atlas image and hands out quads that point into it. Glyph and
 * OutlinedGlyph look in their caches first; on a miss they rasterise with stb_truetype, ask
 * Allocate for a place, write the pixels and store an Entry, whose pixel rectangle QuadOf turns
 * into uv on each call. Allocate makes room by doubling the height; once the height limit is
 * reached, its caller wipes the image and both caches instead. Either event raises the epoch, and
 * quads fetched before it hold stale uv. Advance, Kerning and Metrics read the font tables and
 * never touch the image.
 */
#include "platform/ui/FontAtlas.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"

// The only translation unit that compiles the rasteriser; static linkage keeps
// its symbols away from any other module that may use stb.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kFirstHeight = 512;
constexpr int kMaxHeight = 4096;
constexpr int kWhite = 4;
constexpr int kGlyphPad = 1;
// Ascending, because BucketFor takes the first that fits; each value must stay below 256 to fit
// its eight bits in Key.
constexpr std::array<int, 15> kBuckets = {12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160};

// Indexed by the FontStyle value, so the order must match the enum.
const char* kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                           "/usr/share/fonts/TTF/"};

// A cached glyph. A blank one, such as a space, is stored too with visible false, so it is not
// measured again. The rectangle is in atlas pixels and includes the transparent border.
struct Entry {
  bool visible = false;
  GlyphQuad quad;    // uv filled at lookup from the pixel rectangle
  int px = 0, py = 0, pw = 0, ph = 0;
};

// The quad of a placed entry, its uv from its pixel rectangle in the atlas
// as it is now (the atlas grows, so uv are never kept); false when blank.
bool QuadOf(const Entry& e, const UiImage& image, GlyphQuad& out) {
  if (!e.visible) return false;
  out = e.quad;
  const float iw = static_cast<float>(image.width);
  const float ih = static_cast<float>(image.height);
  out.uv = {static_cast<float>(e.px) / iw, static_cast<float>(e.py) / ih, static_cast<float>(e.px + e.pw) / iw,
            static_cast<float>(e.py + e.ph) / ih};
  return true;
}

// Style from bit 40, bucket in bits 32 to 39, code point in the low 32. Bold 'A' at bucket 32
// gives 1 << 40 | 32 << 32 | 65.
std::uint64_t Key(FontStyle s, char32_t cp, int bucket) {
  return (static_cast<std::uint64_t>(s) << 40) | (static_cast<std::uint64_t>(bucket) << 32) | cp;
}

}  // namespace

struct FontAtlas::Impl {
  struct Face {
    // stbtt_fontinfo points into these bytes instead of copying them, so they must stay in place
    // as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
  };
  Face faces[2];
  std::unordered_map<std::uint64_t, Entry> glyphs;
  // Outlined glyphs (see OutlinedGlyph) by glyph, radius in eighths of a pixel, directions, rings.
  std::map<std::tuple<std::uint64_t, std::uint32_t, int, int>, Entry> outlines;
  // Advances and kerning pairs in font units, as the font file gives them:
  // every text is laid out again each frame, and the font's own tables are
  // slow to search.
  std::unordered_map<std::uint64_t, int> advances, kerning;
  UiImage image;
  // Packing position: the next free x in the current row, that row's top, and the height of its
  // tallest entry so far.
  int shelfX = 0, shelfY = 0, shelfH = 0;
  std::uint64_t epoch = 0;

  void Load(int i);
  void ResetImage(int height);
  bool Allocate(int w, int h, int& x, int& y);
  void Grow();
  const Face* face(FontStyle s) const {
    const Face& f = faces[static_cast<int>(s)];
    return f.ok ? &f : nullptr;
  }
};

// A file that reads but does not parse sends the loop on to the next directory. ok turns true only
// after stbtt_InitFont succeeds, so face() never returns a half-loaded font.
void FontAtlas::Impl::Load(int i) {
  for (const char* dir : kFontDirs) {
    if (!ReadFileBytes(std::string(dir) + kFontFiles[i], faces[i].data)) continue;
    const int offset = stbtt_GetFontOffsetForIndex(faces[i].data.data(), 0);
    if (offset >= 0 && stbtt_InitFont(&faces[i].info, faces[i].data.data(), offset)) {
      faces[i].ok = true;
      return;
    }
  }
  Log::Error("font ", kFontFiles[i],
             " not found or unreadable (package fonts-dejavu-core); texts in that style stay empty");
}

// Empties both caches as well, since their rectangles point at pixels that are gone. Advances and
// kerning stay: they are in font units and do not depend on the atlas.
void FontAtlas::Impl::ResetImage(int height) {
  image.width = kAtlasWidth;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(kAtlasWidth * height * 4), 0);
  for (int j = 0; j < kWhite; ++j) {
    std::fill_n(image.rgba.begin() + static_cast<long>(j * kAtlasWidth * 4), kWhite * 4, 255);
  }
  ++image.version;
  ++epoch;
  glyphs.clear();
  outlines.clear();
  shelfX = kWhite + 2;
  shelfY = 0;
  shelfH = kWhite;
}

// Cached entries survive, as they hold pixels, not uv. The epoch still rises because v is y
// divided by height: row 256 is 0.5 at height 512 and 0.25 at 1024.
void FontAtlas::Impl::Grow() {
  // Rows run top to bottom, so new rows append and old pixels keep their place.
  image.height *= 2;
  image.rgba.resize(static_cast<size_t>(image.width * image.height * 4), 0);
  ++image.version;
  ++epoch;
}

// Packs left to right in rows, with one empty texel between neighbours. After a reset, a 20 x 30
// request lands at (6, 0), the next one starts at x 27, and the following row at y 31 if nothing
// taller joins. On false, x and y are left untouched.
bool FontAtlas::Impl::Allocate(int w, int h, int& x, int& y) {
  if (w > kAtlasWidth) return false;
  if (shelfX + w > kAtlasWidth) {
    shelfX = 0;
    shelfY += shelfH + 1;
    shelfH = 0;
  }
  while (shelfY + h > image.height) {
    if (image.height >= kMaxHeight) return false;
    Grow();
  }
  x = shelfX;
  y = shelfY;
  shelfX += w + 1;
  shelfH = std::max(shelfH, h);
  return true;
}

FontAtlas& FontAtlas::Get() {
  static FontAtlas atlas;
  return atlas;
}

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {
  impl_->Load(0);
  impl_->Load(1);
  impl_->ResetImage(kFirstHeight);
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::Loaded(FontStyle s) const { return impl_->face(s) != nullptr; }

// The cache holds font units, so one entry serves every size. With 2048 units per em, an advance
// of 1024 at size 40 gives 20.
float FontAtlas::Advance(FontStyle s, char32_t cp, float size) const {
  const auto* f = impl_->face(s);
  if (!f) return 0;
  const std::uint64_t key = (static_cast<std::uint64_t>(s) << 32) | cp;
  auto [it, fresh] = impl_->advances.try_emplace(key, 0);
  if (fresh) {
    int lsb = 0;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(cp), &it->second, &lsb);
  }
  return static_cast<float>(it->second) * stbtt_ScaleForMappingEmToPixels(&f->info, size);
}

float FontAtlas::Kerning(FontStyle s, char32_t a, char32_t b, float size) const {
  const auto* f = impl_->face(s);
  if (!f) return 0;
  // Code points stay below 2^21: style, left and right fit one key.
  const std::uint64_t key = (static_cast<std::uint64_t>(s) << 42) | (static_cast<std::uint64_t>(a & 0x1fffff) << 21) |
                            (b & 0x1fffff);
  auto [it, fresh] = impl_->kerning.try_emplace(key, 0);
  if (fresh) it->second = stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(a), static_cast<int>(b));
  return static_cast<float>(it->second) * stbtt_ScaleForMappingEmToPixels(&f->info, size);
}

FontMetrics FontAtlas::Metrics(FontStyle s, float size) const {
  const auto* f = impl_->face(s);
  // Without a font the line height still comes to about size, so lines keep their spacing.
  if (!f) return {size * 0.8f, size * 0.2f, 0};
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->info, &asc, &desc, &gap);
  const float k = stbtt_ScaleForMappingEmToPixels(&f->info, size);
  return {static_cast<float>(asc) * k, static_cast<float>(-desc) * k, static_cast<float>(gap) * k};
}

// A bucket up to 5 % too small is accepted: 33 needs 31.35 and gets 32, while 34 needs 32.3 and
// gets 40. Sizes beyond the last bucket use 160.
int FontAtlas::BucketFor(float pixelSize) {
  for (int b : kBuckets) {
    if (static_cast<float>(b) >= pixelSize * 0.95f) return b;
  }
  return kBuckets.back();
}

bool FontAtlas::Glyph(FontStyle s, char32_t cp, int bucket, GlyphQuad& out) {
  const auto* f = impl_->face(s);
  if (!f) return false;
  const std::uint64_t key = Key(s, cp, bucket);
  auto it = impl_->glyphs.find(key);
  if (it == impl_->glyphs.end()) {
    Entry e;
    const float k = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(bucket));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f->info, static_cast<int>(cp), k, k, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    int ax = 0, ay = 0;
    if (w > 0 && h > 0 && impl_->Allocate(w + 2 * kGlyphPad, h + 2 * kGlyphPad, ax, ay)) {
      std::vector<unsigned char> coverage(static_cast<size_t>(w * h));
      stbtt_MakeCodepointBitmap(&f->info, coverage.data(), w, h, w, k, k, static_cast<int>(cp));
      UiImage& img = impl_->image;
      for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
          const size_t o = (static_cast<size_t>(ay + kGlyphPad + j) * static_cast<size_t>(img.width) +
                            static_cast<size_t>(ax + kGlyphPad + i)) * 4;
          img.rgba[o] = img.rgba[o + 1] = img.rgba[o + 2] = 255;
          img.rgba[o + 3] = coverage[static_cast<size_t>(j * w + i)];
        }
      }
      ++img.version;
      // The rectangle and the box both include the pad, so one texel stays one bucket pixel: with
      // x0 = 1 and x1 = 11 the rectangle is 12 wide and the box runs from 0 to 12.
      e.visible = true;
      e.px = ax;
      e.py = ay;
      e.pw = w + 2 * kGlyphPad;
      e.ph = h + 2 * kGlyphPad;
      // y up: the bitmap's top row y0 (negative, below-zero-is-up in stb) becomes -y0.
      e.quad.box = {static_cast<float>(x0 - kGlyphPad), static_cast<float>(-y1 - kGlyphPad),
                    static_cast<float>(x1 + kGlyphPad), static_cast<float>(-y0 + kGlyphPad)};
    } else if (w > 0 && h > 0) {
      // Full: start again; glyphs already handed out this frame draw blank once.
      impl_->ResetImage(kFirstHeight);
      // Returning before the emplace matters: a cached blank entry would hide the glyph until the
      // next reset, whereas now a later call rasterises it into the fresh atlas.
      return false;
    }
    it = impl_->glyphs.emplace(key, e).first;
  }
  return QuadOf(it->second, impl_->image, out);
}

namespace {

// Coverage at a point of a w x h bitmap (texel centres at half pixels), 0 outside.
float Sample(const std::vector<unsigned char>& cov, int w, int h, float x, float y) {
  // Shifted so that whole numbers fall on texel centres: x = 0.5 reads column 0 alone, x = 0
  // blends it half and half with the empty space to its left.
  const float fx = x - 0.5f, fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto at = [&](int i, int j) {
    return i < 0 || j < 0 || i >= w || j >= h ? 0.0f : static_cast<float>(cov[static_cast<size_t>(j * w + i)]) / 255.0f;
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace

bool FontAtlas::OutlinedGlyph(FontStyle s, char32_t cp, int bucket, float radius, int dirs, int rings,
                              GlyphQuad& out) {
  const auto* f = impl_->face(s);
  if (!f || radius <= 0 || dirs <= 0 || rings <= 0) return false;
  // Radii in eighths of a pixel: texts share their outlines, and a tween's
  // in-between sizes fill no more than a few entries.
  const auto eighths = static_cast<std::uint32_t>(std::lround(std::min(radius, 64.0f) * 8.0f));
  // The picture is drawn with the rounded radius so that it matches its key, whichever text asked
  // first: 5.3 becomes 42 eighths, which is 5.25.
  radius = static_cast<float>(eighths) / 8.0f;
  const auto key = std::make_tuple(Key(s, cp, bucket), eighths, dirs, rings);
  auto it = impl_->outlines.find(key);
  if (it == impl_->outlines.end()) {
    Entry e;
    const float k = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(bucket));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f->info, static_cast<int>(cp), k, k, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Room for the shifted copies, a texel for the spread of bilinear sampling, and the usual pad:
    // radius 5.25 gives 6 + 1 + 1 = 8 on each side.
    const int grow = static_cast<int>(std::ceil(radius)) + 1 + kGlyphPad;
    const int ow = w + 2 * grow, oh = h + 2 * grow;
    int ax = 0, ay = 0;
    if (w > 0 && h > 0 && impl_->Allocate(ow, oh, ax, ay)) {
      std::vector<unsigned char> coverage(static_cast<size_t>(w * h));
      stbtt_MakeCodepointBitmap(&f->info, coverage.data(), w, h, w, k, k, static_cast<int>(cp));
      std::vector<Vec2> offsets;
      for (int ring = 1; ring <= rings; ++ring) {
        const float r = radius * static_cast<float>(ring) / static_cast<float>(rings);
        for (int d = 0; d < dirs; ++d) {
          const float a = 2 * kPi * static_cast<float>(d) / static_cast<float>(dirs);
          offsets.push_back(Vec2(std::cos(a), std::sin(a)) * r);
        }
      }
      UiImage& img = impl_->image;
      for (int j = 0; j < oh; ++j) {
        for (int i = 0; i < ow; ++i) {
          const float gx = static_cast<float>(i - grow) + 0.5f, gy = static_cast<float>(j - grow) + 0.5f;
          float clear = 1;  // what every copy leaves uncovered
          // Blending copies multiplies what each leaves clear: two half-covering copies leave
          // 0.25, so the alpha becomes 0.75, stored as 191.
          for (const Vec2& o : offsets) clear *= 1.0f - Sample(coverage, w, h, gx - o.x, gy - o.y);
          const size_t at = (static_cast<size_t>(ay + j) * static_cast<size_t>(img.width) + static_cast<size_t>(ax + i)) * 4;
          img.rgba[at] = img.rgba[at + 1] = img.rgba[at + 2] = 255;
          img.rgba[at + 3] = static_cast<unsigned char>(std::lround(Clamp01(1.0f - clear) * 255.0f));
        }
      }
      ++img.version;
      e.visible = true;
      e.px = ax;
      e.py = ay;
      e.pw = ow;
      e.ph = oh;
      e.quad.box = {static_cast<float>(x0 - grow), static_cast<float>(-y1 - grow), static_cast<float>(x1 + grow),
                    static_cast<float>(-y0 + grow)};
    } else if (w > 0 && h > 0) {
      // This drops the plain glyphs too, since both caches share the one image.
      impl_->ResetImage(kFirstHeight);
      return false;
    }
    it = impl_->outlines.emplace(key, e).first;
  }
  return QuadOf(it->second, impl_->image, out);
}

const UiImage& FontAtlas::image() const { return impl_->image; }

std::uint64_t FontAtlas::layoutEpoch() const { return impl_->epoch; }

// The centre of the white square, so filtering reads only white. Its v moves when the atlas grows:
// 2 / 512 becomes 2 / 1024.
Vec2 FontAtlas::whiteUv() const {
  return {kWhite * 0.5f / static_cast<float>(impl_->image.width),
          kWhite * 0.5f / static_cast<float>(impl_->image.height)};
}

}  // namespace engine
