#pragma once
// Reading a picture file (PNG, JPEG, ...) into a UiImage for Image::texture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/UiDrawList.h"

namespace engine {

// False with a message when the file cannot be read or decoded; `out` is
// then left as it was. A decoded image gets a new version.
bool LoadUiImage(const std::string& path, UiImage& out, std::string& error);

// Decodes picture bytes held in memory (a download). A picture wider or
// taller than maxSide pixels is refused before it is decoded. False with a
// message when the bytes are not a picture or too large; `out` is then left
// as it was.
bool DecodeUiImage(const std::uint8_t* data, std::size_t size, int maxSide, UiImage& out, std::string& error);

}  // namespace engine
