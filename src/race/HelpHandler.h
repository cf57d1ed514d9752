#pragma once
// The tutorial controller of the "Interaction" level: stages and timed hints.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class HelpHandler : public engine::Component {
 public:
  static inline engine::Ref<HelpHandler> Instance;

  bool _canShiledActivate = false;  // the shield hint is waiting for the shield button
  bool IsSecondStage = false;       // this run is stage two (single-player level 1)

  void Awake() override {
    if (!Instance) Instance = this;
  }
  void Help_Drag(bool) {}
  void Help_Obstacle(bool) {}
  void Help_AddCoaster(bool) {}
  void Help_Booster(bool) {}
  void Help_Shield(bool) {}
  void Help_Magnet(bool) {}
  void ShowChestBox() {}
};
