#pragma once
// A gentle endless bob of its object, starting after a random pause so that
// neighbouring arrows do not bob in step.
#include "platform/core/Component.h"

class ArrowAnim : public engine::Component {
 public:
  // Local rise of the bob (0.03), seconds per pass (0.3), longest pause (2 s).
  static constexpr float kRise = 0.03f;
  static constexpr float kPassTime = 0.3f;
  static constexpr float kMaxPause = 2.0f;

  void Start() override;
};
