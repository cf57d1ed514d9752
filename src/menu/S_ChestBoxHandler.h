#pragma once
// Drives one chest picture's animations by named triggers (slot-init,
// available, page-open, idle, open).
#include "platform/core/Component.h"

class S_ChestBoxHandler : public engine::Component {
 public:
  void PlayChestBoxSlotInitAnim() {}
  void PlayChestBoxPageOpenAnim() {}
  void PlayChestBoxIdleAnim(float dealy) {}
  void PlayChestBoxAvailAnim(float delayTime) {}
  void PlayChestBoxOpenAnim(float delay) {}
};
