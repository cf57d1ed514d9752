#pragma once
// The achievements button: its click does nothing visible in this game.
#include "platform/core/Component.h"

class ShowAchHandler : public engine::Component {
 public:
  void Start() override;
};
