/*
 * Keeps a process-wide map from names to shared pictures, created on first use.
 */
#include "platform/ui/UiPictures.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const UiImage>>& Registry() {
  static std::map<std::string, std::shared_ptr<const UiImage>> pictures;
  return pictures;
}
}  // namespace

void UiPictures::Add(const std::string& name, std::shared_ptr<const UiImage> picture) {
  if (picture) {
    Registry()[name] = std::move(picture);
  } else {
    Registry().erase(name);
  }
}

// The pointer is borrowed: an Add that replaces or, with a null picture, removes the name can free
// it.
const UiImage* UiPictures::Find(const std::string& name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second.get();
}

}  // namespace engine
