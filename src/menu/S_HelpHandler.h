#pragma once
// The menu's hint layer for a guided first tour. The tour is not shown in
// this game (the hub stores HelpState 12 whenever it starts), so the layer
// stays inactive; pages reset hints only while IsHelpActive is true.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class S_HelpHandler : public engine::Component {
 public:
  static inline engine::Ref<S_HelpHandler> Instance;

  engine::Ref<engine::GameObject> tr_HelpParent, tr_HelpParent_ChestGiftSlot;  // the two overlay layers
  bool IsHelpActive = false;

  void Awake() override;
  void OnDestroy() override;
  void Open() { IsHelpActive = true; }
  void Close();
};
