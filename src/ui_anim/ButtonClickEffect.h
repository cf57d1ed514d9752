#pragma once
// Press feedback for a button's parent object: a squeeze and a bouncy return
// when the finger goes down on the button at or above this object.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class ButtonClickEffect : public engine::Component {
 public:
  void Start() override;
  void OnPointerDown();
  void OnPointerUp() {}

 private:
  engine::Ref<engine::GameObject> target_;
};
