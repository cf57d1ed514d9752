#pragma once
// Level-design marker of the track point being edited; no behaviour in play.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class Selectedpoint : public engine::Component {
 public:
  static inline engine::Ref<engine::GameObject> Selectedpointobj;
};
