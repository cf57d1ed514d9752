#pragma once
// Brings a row of buttons in one after another (slid in along one axis, or
// grown from zero size) each time it is enabled.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDef.h"

namespace engine {
class GameObject;
}

class MoveMe : public engine::Component {
 public:
  // Stored as ints in scene data: never renumber.
  enum class TweenType : int { scalable = 0, movable = 1 };
  enum class MoveAxis : int { X = 0, Y = 1 };

  // Grow or slide (scalable).
  TweenType tweenTypee = TweenType::scalable;
  // Axis of the slide (X).
  MoveAxis axis = MoveAxis::X;
  // Local coordinate a slide starts from on its axis, canvas units (0).
  int x = 0;
  int y = 0;
  // Seconds of each button's entrance (0.5).
  float time = 0.5f;
  // The buttons; button i comes in (i + 1) * 0.2 s after enabling.
  std::vector<engine::Ref<engine::GameObject>> button;
  // Easing (OutBack) and loop type (None) of each entrance.
  engine::EaseType easetype = engine::EaseType::OutBack;
  engine::LoopType Loptype = engine::LoopType::None;

  void OnEnable() override;
  void OnDisable() override;
  void TweenIn();

 private:
  struct Rest {
    engine::Vec3 position{0, 0, 0};
    engine::Vec3 scale{1, 1, 1};
  };
  static constexpr float kQueueDelay = 0.2f;
  void CaptureRest();
  std::vector<Rest> rest_;
  std::vector<engine::TweenHandle> entrances_;
};
