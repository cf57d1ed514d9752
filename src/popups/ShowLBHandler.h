#pragma once
// The leaderboard button: its click does nothing visible in this game.
#include "platform/core/Component.h"

class ShowLBHandler : public engine::Component {
 public:
  void Start() override;
};
