#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return dynamic_cast<RectTransform*>(&gameObject().transform());
}

}  // namespace engine
