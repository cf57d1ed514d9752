#pragma once
// Pops a row of buttons in one after another each time it is enabled; when
// disabled, every button is back at full size.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDef.h"

namespace engine {
class GameObject;
}

class ScaleMe : public engine::Component {
 public:
  // The buttons, in popping order.
  std::vector<engine::Ref<engine::GameObject>> buttons;
  // Seconds each pop takes (0.5).
  float time = 0.5f;
  // Queue slots before the first pop (1): button i pops after
  // (delay + i) * buttonQueDelay seconds.
  float delay = 1;
  // Seconds per queue slot (0.2).
  float buttonQueDelay = 0.2f;
  // Easing of each pop (OutBack).
  engine::EaseType easetype = engine::EaseType::OutBack;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Only this component's pops are stopped on disable; other animators on
  // the buttons keep running.
  void StopPops();
  std::vector<engine::TweenHandle> pops_;
};
