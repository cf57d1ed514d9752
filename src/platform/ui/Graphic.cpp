/*
 * Finds a graphic's rectangle through its object's transform, afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return RectTransform::Of(&gameObject().transform());
}

}  // namespace engine
