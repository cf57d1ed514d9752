#pragma once
// Places a coaster picture at its coaster's entry of a page's position table
// (x, y of the anchored position; depth unchanged). An index outside the
// table, or an empty table, leaves the picture where it is.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

inline void PlaceCoasterPicture(engine::Image* image, const std::vector<engine::Vec2>& positions, int index) {
  if (!image || index < 0 || index >= static_cast<int>(positions.size())) return;
  if (engine::RectTransform* rt = image->rectTransform()) rt->SetAnchoredPosition(positions[static_cast<size_t>(index)]);
}
