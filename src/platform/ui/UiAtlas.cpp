#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

#include "platform/core/Log.h"
#include "platform/ui/detail/IconPainter.h"

namespace engine {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;   // transparent gutter so that filtering never bleeds
constexpr int kWhiteSize = 8; // the solid block at the top-left corner

int CornerCount() { return static_cast<int>((UiAtlas::kCornerMax - UiAtlas::kCornerMin) * 2.0f) + 1; }
float CornerRadius(int i) { return UiAtlas::kCornerMin + 0.5f * static_cast<float>(i); }
// Texels of a corner's square: one opaque texel on the centre's side (so
// filtering there reads the inside), out past the soft edge.
int CornerSide(int i) { return static_cast<int>(std::ceil(CornerRadius(i) + 0.5f)) + 2; }
}  // namespace

// Texel (i, j) of a corner's square has its centre (i - 0.5, j - 0.5) pixels
// from the disc's centre; coverage ramps from 1 to 0 over the pixel across
// the edge, as the soft rim of a drawn shape does.
void UiAtlas::PaintCorners(int firstRow) {
  corners_.clear();
  int x = 0, y = firstRow, shelf = 0;
  const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
  for (int c = 0; c < CornerCount(); ++c) {
    const int side = CornerSide(c);
    if (x + side > kAtlasWidth) {
      x = 0;
      y += shelf + kPadding;
      shelf = 0;
    }
    const float radius = CornerRadius(c);
    for (int j = 0; j < side; ++j) {
      for (int i = 0; i < side; ++i) {
        const float d = glm::length(Vec2(static_cast<float>(i) - 0.5f, static_cast<float>(j) - 0.5f));
        const float a = std::clamp(0.5f - (d - radius), 0.0f, 1.0f);
        std::uint8_t* px = &image_.rgba[(static_cast<size_t>(y + j) * kAtlasWidth + static_cast<size_t>(x + i)) * 4];
        px[0] = px[1] = px[2] = 255;
        px[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
      }
    }
    UiCorner corner;
    corner.radius = radius;
    corner.extent = radius + 0.5f;
    corner.uv = {(static_cast<float>(x) + 1.0f) / w, (static_cast<float>(y) + 1.0f) / h,
                 (static_cast<float>(x) + 1.0f + corner.extent) / w, (static_cast<float>(y) + 1.0f + corner.extent) / h};
    corners_.push_back(corner);
    x += side + kPadding;
    shelf = std::max(shelf, side);
  }
}

const UiCorner* UiAtlas::Corner(float radiusPixels) const {
  if (radiusPixels < kCornerMin || radiusPixels > kCornerMax || corners_.empty()) return nullptr;
  const auto i = static_cast<size_t>(std::lround((radiusPixels - kCornerMin) * 2.0f));
  return &corners_[std::min(i, corners_.size() - 1)];
}

// Sprites paint into disjoint cells, so a few threads share the work.
void UiAtlas::PaintAll(const std::vector<detail::IconRecipe>& recipes, const std::vector<Place>& places) {
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < recipes.size(); i = next++) {
      detail::IconPainter painter(recipes[i].width, recipes[i].height);
      recipes[i].draw(painter);
      painter.WriteTo(image_, places[i].x, places[i].y);
    }
  };
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < count; ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
}

UiAtlas& UiAtlas::Get() {
  static UiAtlas atlas;
  return atlas;
}

UiAtlas::UiAtlas() { Build(); }

const UiSprite* UiAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : &it->second;
}

Vec2 UiAtlas::whiteUv() const {
  return {kWhiteSize * 0.5f / static_cast<float>(image_.width),
          kWhiteSize * 0.5f / static_cast<float>(image_.height)};
}

void UiAtlas::Build() {
  std::vector<detail::IconRecipe> recipes;
  for (auto list : {detail::ShapeIcons(), detail::ItemIcons(), detail::ButtonGlyphIcons(),
                    detail::AvatarIcons(), detail::CoasterIcons()}) {
    recipes.insert(recipes.end(), list.begin(), list.end());
  }
  // Shelf packing, the white block first at (0, 0).
  std::vector<Place> places;
  int x = kWhiteSize + kPadding, y = 0, shelf = kWhiteSize;
  for (const auto& r : recipes) {
    if (x + r.width > kAtlasWidth) {
      x = 0;
      y += shelf + kPadding;
      shelf = 0;
    }
    places.push_back({x, y});
    x += r.width + kPadding;
    shelf = std::max(shelf, r.height);
  }
  // The corners go on shelves of their own below the sprites.
  const int cornersTop = y + shelf + kPadding;
  int cx = 0, cy = cornersTop, cshelf = 0;
  for (int i = 0; i < CornerCount(); ++i) {
    const int side = CornerSide(i);
    if (cx + side > kAtlasWidth) {
      cx = 0;
      cy += cshelf + kPadding;
      cshelf = 0;
    }
    cx += side + kPadding;
    cshelf = std::max(cshelf, side);
  }
  // Any height works with the renderer's textures; keep rows aligned to 16.
  const int height = (cy + cshelf + 15) / 16 * 16;
  image_.width = kAtlasWidth;
  image_.height = height;
  image_.rgba.assign(static_cast<size_t>(kAtlasWidth * height * 4), 0);
  image_.version = 1;

  auto add = [&](const std::string& name, int px, int py, int w, int h, Vec4 border) {
    UiSprite s;
    s.name = name;
    s.uv = {static_cast<float>(px) / kAtlasWidth, static_cast<float>(py) / static_cast<float>(height),
            static_cast<float>(px + w) / kAtlasWidth, static_cast<float>(py + h) / static_cast<float>(height)};
    s.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    s.border = border;
    sprites_[name] = s;
    names_.push_back(name);
  };
  for (int j = 0; j < kWhiteSize; ++j) {
    std::fill_n(image_.rgba.begin() + static_cast<long>(j * kAtlasWidth * 4), kWhiteSize * 4, 255);
  }
  // The sprite spans the inner texels so that its edges sample pure white.
  add("white", 2, 2, kWhiteSize - 4, kWhiteSize - 4, {});
  PaintAll(recipes, places);
  PaintCorners(cornersTop);
  for (size_t i = 0; i < recipes.size(); ++i) {
    const auto& r = recipes[i];
    add(r.name, places[i].x, places[i].y, r.width, r.height, r.border);
  }
  Log::Debug("ui atlas: ", names_.size(), " sprites in ", kAtlasWidth, "x", height);
}

}  // namespace engine
