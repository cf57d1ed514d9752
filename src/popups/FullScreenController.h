#pragma once
// On the first launch ("EnableFullScreen" 0) it leaves full-screen mode and
// enters it again a second later, then writes 1; later launches do nothing.
// Without a window (headless) only the key is written.
#include "platform/core/Component.h"

class FullScreenController : public engine::Component {
 public:
  void Awake() override;
};
