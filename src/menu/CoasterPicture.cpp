/*
 * Loads the coaster renders once into a map that lives as long as the process, pairs each with its
 * sprite name, and puts such a pair on an image.
 */
#include "menu/CoasterPicture.h"

#include <map>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiImageFile.h"

using namespace engine;

void CoasterPicture::ApplyTo(Image* image) const {
  if (!image) return;
  // Assigned even when null, so a render left from another coaster does not stay on the image.
  image->texture = texture;
  image->sprite = sprite;
  image->preserveAspect = true;
}

std::string CoasterPicture::FileOf(int coaster) { return "portraits/coaster_" + std::to_string(coaster) + ".png"; }

std::vector<CoasterPicture> CoasterPicture::LoadAll(int count) {
  // Read once: a missing file is looked for again only in a new process.
  static std::map<int, std::shared_ptr<const UiImage>> renders;
  std::vector<CoasterPicture> out;
  for (int i = 0; i < count; ++i) {
    auto it = renders.find(i);
    if (it == renders.end()) {
      auto img = std::make_shared<UiImage>();
      std::string error;
      if (!LoadUiImage(DataPath(FileOf(i)), *img, error)) {
        Log::Warn("menu: coaster ", i, " has no rendered picture (", error, "); the flat sprite is shown");
        // The null is stored too, so a failed file is neither read nor warned about again.
        img.reset();
      }
      it = renders.emplace(i, std::move(img)).first;
    }
    out.push_back({"coaster_" + std::to_string(i), it->second});
  }
  return out;
}
