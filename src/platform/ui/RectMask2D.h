#pragma once
// Clips everything below its object to its rectangle (drawn and hit): the
// viewport of a scroll view. Clipping is axis-aligned in screen space; a
// rotated mask clips to its bounding box.
#include "platform/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
