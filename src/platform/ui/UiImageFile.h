#pragma once
// Reading a picture file (PNG, JPEG, ...) into a UiImage for Image::texture.
#include <string>

#include "platform/render/UiDrawList.h"

namespace engine {

// False with a message when the file cannot be read or decoded; `out` is
// then left as it was. A decoded image gets a new version.
bool LoadUiImage(const std::string& path, UiImage& out, std::string& error);

}  // namespace engine
