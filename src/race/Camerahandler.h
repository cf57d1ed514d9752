#pragma once
// The race camera's hooks. The race parts raise them; the camera handles them.
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"

class Camerahandler : public engine::Component {
 public:
  static inline engine::SingleHook<> camerashakeaction;
  static inline engine::SingleHook<int> Gettotalcoastersaction;
  static inline engine::MultiHook<engine::Vec3, bool> EnableChangecameraview;
  static inline engine::SingleHook<bool> Enableclosecameraview;
  static inline engine::MultiHook<> OnFinishReached;
  static inline engine::MultiHook<> OnCoasterChnage;
  static inline engine::MultiHook<> OnGetMasterCoaster;
};
