/*
 * Turns coaster indexes into picture names, registering each render that loads with UiPictures and
 * remembering the outcome for later calls.
 */
#include "menu/CoasterPictures.h"

#include <map>
#include <memory>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImageFile.h"
#include "platform/ui/UiPictures.h"

using namespace engine;

std::string CoasterPictures::FileOf(int coaster) {
  return "portraits/coaster_" + std::to_string(coaster) + ".png";
}

std::vector<std::string> CoasterPictures::Load(int count) {
  // Coaster index -> the name its picture goes by; a missing file is looked
  // for again only in a new process.
  static std::map<int, std::string> names;
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    auto it = names.find(i);
    if (it == names.end()) {
      std::string name = "coaster_" + std::to_string(i);
      auto picture = std::make_shared<UiImage>();
      std::string error;
      if (LoadUiImage(DataPath(FileOf(i)), *picture, error)) {
        // Renamed only after a successful load: coaster 2 gives "portrait_coaster_2", or stays
        // "coaster_2" on failure.
        name = "portrait_" + name;
        UiPictures::Add(name, std::move(picture));
      } else {
        Log::Warn("menu: coaster ", i, " has no rendered picture (", error, "); its flat sprite is shown");
      }
      // Both outcomes are kept, so Load(3) followed by Load(5) reads only files 3 and 4 and
      // registers no picture twice.
      it = names.emplace(i, std::move(name)).first;
    }
    out.push_back(it->second);
  }
  return out;
}
