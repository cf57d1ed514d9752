#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/Log.h"
#include "platform/ui/detail/IconPainter.h"

namespace engine {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;   // transparent gutter so that filtering never bleeds
constexpr int kWhiteSize = 8; // the solid block at the top-left corner
}  // namespace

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
  // Any height works with the renderer's textures; keep rows aligned to 16.
  const int height = (y + shelf + 15) / 16 * 16;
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
  for (size_t i = 0; i < recipes.size(); ++i) {
    const auto& r = recipes[i];
    add(r.name, places[i].x, places[i].y, r.width, r.height, r.border);
  }
  Log::Debug("ui atlas: ", names_.size(), " sprites in ", kAtlasWidth, "x", height);
}

}  // namespace engine
