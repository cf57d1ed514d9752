#pragma once
// Press feedback on its own object: a squeeze and a bouncy return when the
// finger goes down on the button at or above this object.
#include "platform/core/Component.h"

class UIButtonClickAnimation : public engine::Component {
 public:
  void Start() override;
  void OnPointerDown();
  void OnPointerUp() {}
};
