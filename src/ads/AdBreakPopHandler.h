#pragma once
// The notice shown before an ad break ("a short video comes next"). It
// closes itself when created; Open and Close show and hide its panel.
// Nothing in this game opens it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class AdBreakPopHandler : public engine::Component {
 public:
  static inline engine::Ref<AdBreakPopHandler> Instance;
  // The notice is up.
  bool IsOpened = false;
  // The panel that shows and hides.
  engine::Ref<engine::GameObject> Panel;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
};
