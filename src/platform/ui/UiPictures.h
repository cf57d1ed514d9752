#pragma once
// Pictures of their own (rendered or read from files) that images name in
// Image::sprite like atlas sprites. A registered name is drawn from its
// picture, whole; any other name is looked up in the atlas. Registering a
// name again replaces its picture.
//
//   UiPictures::Add("portrait_coaster_3", picture);
//   image->sprite = "portrait_coaster_3";
#include <memory>
#include <string>

#include "platform/render/UiDrawList.h"

namespace engine {

class UiPictures {
 public:
  UiPictures() = delete;
  static void Add(const std::string& name, std::shared_ptr<const UiImage> picture);
  // nullptr when no picture has this name.
  static const UiImage* Find(const std::string& name);
};

}  // namespace engine
