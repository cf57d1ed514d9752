#pragma once
// The picture of a coaster on the menu pages: a render of the coaster's own
// car models (data/portraits/coaster_<i>.png, written by the
// coaster_portraits tool from the catalogue's models), or the atlas's flat
// car sprite "coaster_<i>" when that file is missing or unreadable.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
struct UiImage;
}  // namespace engine

struct CoasterPicture {
  std::string sprite;                              // atlas sprite, drawn when there is no render
  std::shared_ptr<const engine::UiImage> texture;  // the render, or null

  // Shows this picture in `image` (nothing when image is null).
  void ApplyTo(engine::Image* image) const;

  // Pictures of coasters 0 .. count - 1; the files are read once per process.
  static std::vector<CoasterPicture> LoadAll(int count);
  // File of coaster i's render under the data folder.
  static std::string FileOf(int coaster);
};
