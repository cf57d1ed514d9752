#pragma once
// Hands the game's share text with its store web link to the share sheet
// (on the desktop: the clipboard) and says so in a toast.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class NativeShareHandler : public engine::Component {
 public:
  static inline engine::Ref<NativeShareHandler> Instance;

  std::string appUrl;  // the last store link built

  void Awake() override;
  void OnDestroy() override;
  void NativeShareLink();
};
